#pragma once

#include <QPointer>
#include <QWidget>

class LibraryStore;
class LibrarySheet;
class QCheckBox;
class QLabel;
class QVBoxLayout;

// How the sheet's words divide between the author, the assistant and pasted text, with the
// switch that highlights the latter two in the editors (the setting "showAuthorship", shared
// with the menu command). Shows nothing, not even its heading, while no word of the sheet
// came from the assistant or was pasted. Follows every save of the authorship spans.
class AuthorshipSection : public QWidget {
    Q_OBJECT
public:
    AuthorshipSection(LibraryStore& library, QWidget* parent = nullptr);
    void setSheet(LibrarySheet* sheet);

    struct Row {
        QString label;
        QString count;
        QString share;
    };
    const QList<Row>& rows() const { return m_rows; }
    // None while the section is empty.
    QCheckBox* highlightToggle() const { return m_toggle; }
    QLabel* highlightLabel() const { return m_toggleLabel; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();

    LibraryStore& m_library;
    QPointer<LibrarySheet> m_sheet;
    QVBoxLayout* m_layout = nullptr;
    QList<Row> m_rows;
    QCheckBox* m_toggle = nullptr;
    QLabel* m_toggleLabel = nullptr;
};
