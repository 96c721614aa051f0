#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

class LibraryStore;
class Opener;
class LibrarySheet;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// The overview's "Kartotéka" for one sheet: whether it is an ordinary sheet or the card of a
// character or a place, the further forms of the entity's name, and where other sheets
// mention it. A mention row opens that sheet and then selects the first mention in its
// editor. Aliases are stored like the synopsis: on Return, on focus loss and when the section
// goes away, and only after an edit here. Made anew for each sheet.
class EntitySection : public QWidget {
    Q_OBJECT
public:
    EntitySection(LibraryStore& library, Opener& opener, LibrarySheet* sheet, QWidget* parent = nullptr);
    ~EntitySection() override;

    LibrarySheet* sheet() const { return m_sheet; }
    QComboBox* kindBox() const { return m_kind; }
    // None for an ordinary sheet.
    QLineEdit* aliasesField() const { return m_aliases; }
    // The header over the mentions, or the sentence saying there are none; none for an
    // ordinary sheet, whose explanation this is instead.
    QLabel* mentionsLabel() const { return m_mentions; }
    const QList<QPushButton*>& mentionRows() const { return m_rows; }

    // Runs the jump to the first mention once the newly opened sheet's editor exists; by
    // default 0.3 s later. Tests run it when they choose.
    void setAfterOpening(std::function<void(std::function<void()>)> run) { m_afterOpening = std::move(run); }

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void refresh();
    void refreshSoon();
    void save();

    LibraryStore& m_library;
    Opener& m_opener;
    QPointer<LibrarySheet> m_sheet;
    QVBoxLayout* m_layout = nullptr;
    QComboBox* m_kind = nullptr;
    QLineEdit* m_aliases = nullptr;
    QLabel* m_mentions = nullptr;
    QList<QPushButton*> m_rows;
    // The aliases as typed; kept while the field is hidden for an ordinary sheet.
    QString m_aliasText;
    bool m_edited = false;
    bool m_refreshPending = false;
    std::function<void(std::function<void()>)> m_afterOpening;
};
