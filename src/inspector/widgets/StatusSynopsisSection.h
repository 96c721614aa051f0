#pragma once

#include <QPointer>
#include <QWidget>

class LibraryStore;
class LibrarySheet;
class QPlainTextEdit;
class QPushButton;

// The overview's "Stav a synopse" for one sheet: five status chips that set or clear the
// sheet's workflow status at once, and the synopsis the board shows on the sheet's card.
// The synopsis is stored on Return, when the field loses focus and when the section goes
// away; typing alone stores nothing. Only a value the user edited here is stored, so a
// synopsis written elsewhere meanwhile (the board, the story assistant) is never put back to
// the older text the field still holds; while untouched, the field follows such a change.
// Made anew for each sheet.
class StatusSynopsisSection : public QWidget {
    Q_OBJECT
public:
    StatusSynopsisSection(LibraryStore& library, LibrarySheet* sheet, QWidget* parent = nullptr);
    ~StatusSynopsisSection() override;

    LibrarySheet* sheet() const { return m_sheet; }
    const QList<QPushButton*>& chips() const { return m_chips; }
    QPlainTextEdit* synopsisField() const { return m_field; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Hidden with the inspector, the tab or before being replaced: the synopsis is stored.
    void hideEvent(QHideEvent* event) override;

private:
    void save();
    void refreshChips();
    void reload();

    LibraryStore& m_library;
    QPointer<LibrarySheet> m_sheet;
    QList<QPushButton*> m_chips;
    QPlainTextEdit* m_field = nullptr;
    bool m_loading = false;
    bool m_edited = false;
};
