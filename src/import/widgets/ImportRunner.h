#pragma once

#include <QFileDialog>
#include <QStringList>

class LibraryStore;
class Selection;
class QWidget;

// The picker of the import command: files and folders together, several at once. Qt's own
// dialog, because the desktop's picks either files or folders; a selected folder (a Scrivener
// project, a folder of Ulysses sheets or documents) is taken as it is rather than opened.
class ImportItemDialog : public QFileDialog {
    Q_OBJECT
public:
    explicit ImportItemDialog(QWidget* parent = nullptr);
    // The chosen files and folders, in the dialog's order, once accepted.
    QStringList chosen() const { return m_chosen; }

    void accept() override;

private:
    QStringList m_chosen;
};

// The import command as the user meets it: the picker, the import behind a progress display,
// then one alert with what was made and what failed. The work itself is Importer's.
namespace ImportRunner {

void run(QWidget* window, LibraryStore& library, Selection& selection);
// The import of chosen items into the group the sidebar shows, with progress and the alert.
void importItems(QWidget* window, LibraryStore& library, Selection& selection, const QStringList& paths);

} // namespace ImportRunner
