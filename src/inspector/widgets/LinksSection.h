#pragma once

#include <QPointer>
#include <QWidget>

class LibraryStore;
class Opener;
class LibrarySheet;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The overview's "Odkazy": the sheets whose wiki links point at this sheet, each with the
// line of its first link, and the targets this sheet links to that no sheet has yet, each
// with a button that creates it. Both lists come from the store anew whenever any sheet's
// text, path or trash state changes; the section stores nothing.
class LinksSection : public QWidget {
    Q_OBJECT
public:
    LinksSection(LibraryStore& library, Opener& opener, QWidget* parent = nullptr);
    void setSheet(LibrarySheet* sheet);

    QLabel* hintLabel() const { return m_hint; }
    // One button per linking sheet, in the store's order; its title and snippet are labels.
    const QList<QPushButton*>& backlinkRows() const { return m_backlinks; }
    // The missing targets as written, and their "Vytvořit" buttons in the same order.
    const QStringList& missingTargets() const { return m_missing; }
    const QList<QPushButton*>& createButtons() const { return m_create; }

private:
    void refresh();
    void follow(LibrarySheet* sheet);
    void refreshSoon();

    LibraryStore& m_library;
    Opener& m_opener;
    QPointer<LibrarySheet> m_sheet;
    QVBoxLayout* m_layout = nullptr;
    QLabel* m_hint = nullptr;
    QList<QPushButton*> m_backlinks;
    QStringList m_missing;
    QList<QPushButton*> m_create;
    bool m_refreshPending = false;
};
