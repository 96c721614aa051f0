#pragma once

#include "library/VersionFolder.h"
#include "shell/widgets/TextPrompt.h"

#include <QPointer>
#include <QWidget>
#include <optional>

class LibraryStore;
class Panels;
class SheetActions;
class LibrarySheet;
class QLabel;
class QMenu;
class QPushButton;
class QVBoxLayout;

// The overview's "Historie": the sheet's saved versions, every named one first, then the 15
// newest automatic ones, and buttons that save a version now or under a name. A row opens
// the version in the main window's preview; its context menu names, renames or un-names it.
// The list is read from the store on every change of its versions.
class VersionHistorySection : public QWidget {
    Q_OBJECT
public:
    VersionHistorySection(LibraryStore& library, SheetActions& actions, Panels& panels,
                          QWidget* parent = nullptr);
    void setSheet(LibrarySheet* sheet);

    struct Row {
        QPushButton* button = nullptr;
        SheetVersion version;
    };
    const QList<Row>& rows() const { return m_rows; }
    // The line under the automatic versions ("a 5 starších"); none when all are listed.
    QLabel* olderLabel() const { return m_older; }
    QLabel* hintLabel() const { return m_hint; }
    QWidget* divider() const { return m_divider; }
    QPushButton* saveButton() const { return m_save; }
    QPushButton* nameButton() const { return m_name; }
    // The context menu of a row, also shown on a right click.
    QMenu* menuFor(const SheetVersion& version);
    // The naming alert while it is open.
    TextPrompt* namingPrompt() const { return m_prompt; }

private:
    void refresh();
    void addRow(const SheetVersion& version);
    void startNaming(const SheetVersion& version);

    LibraryStore& m_library;
    SheetActions& m_actions;
    Panels& m_panels;
    QPointer<LibrarySheet> m_sheet;
    QVBoxLayout* m_layout = nullptr;
    QList<Row> m_rows;
    QLabel* m_older = nullptr;
    QLabel* m_hint = nullptr;
    QWidget* m_divider = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_name = nullptr;
    QPointer<TextPrompt> m_prompt;
    std::optional<SheetVersion> m_renaming;
    QString m_nameText;
};
