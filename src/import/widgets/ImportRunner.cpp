/*
 * Leads the user through an import, from picking files to the closing report. The dialog's accept
 * decides whether a press of the button opens a folder or confirms the choice, and stores the
 * confirmed paths. These go to importItems, which works out the target group, runs the importer
 * synchronously behind a progress dialog and then shows one alert with the outcome. Cancelling the
 * picker ends the run without touching the library.
 */
#include "import/widgets/ImportRunner.h"

#include "import/Importer.h"
#include "library/LibraryStore.h"
#include "shell/Selection.h"
#include "shell/SidebarItem.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>

ImportItemDialog::ImportItemDialog(QWidget* parent) : QFileDialog(parent)
{
    // Set before the other properties, because the layout and the child widgets looked up by name
    // below exist only in Qt's own dialog.
    setOption(QFileDialog::DontUseNativeDialog);
    setFileMode(QFileDialog::ExistingFiles);
    setAcceptMode(QFileDialog::AcceptOpen);
    setWindowTitle(tr("Importovat"));
    setLabelText(QFileDialog::Accept, tr("Importovat"));
    setDirectory(QDir::homePath());
    // Without a grid layout the hint is left out and the dialog works as before.
    if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
        auto* message = new QLabel(tr("Dokumenty Word, RTF, texty a Markdown, projekt Scrivener (.scriv) "
                                      "nebo složka s listy Ulyssesu"),
                                   this);
        message->setWordWrap(true);
        // The row count is the index of the first free row, so the hint lands under everything
        // else, across the full width.
        grid->addWidget(message, grid->rowCount(), 0, 1, grid->columnCount());
    }
}

void ImportItemDialog::accept()
{
    // Nothing typed or selected: the dialog would otherwise return the folder it shows.
    const auto* field = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (field && field->text().trimmed().isEmpty())
        return;
    const QStringList selected = selectedFiles();
    // A folder typed into the field is opened, as in any file dialog; one selected in the list
    // is imported.
    const auto* view = findChild<QAbstractItemView*>(QStringLiteral("listView"));
    const auto* details = findChild<QAbstractItemView*>(QStringLiteral("treeView"));
    // The dialog has a list view and a detail view, and the selection may be in either one.
    const bool pickedInList =
        (view && view->selectionModel() && view->selectionModel()->hasSelection()) ||
        (details && details->selectionModel() && details->selectionModel()->hasSelection());
    if (!pickedInList && selected.size() == 1 && QFileInfo(selected.first()).isDir()) {
        setDirectory(selected.first());
        // Emptying the field keeps the typed path from being applied again inside the opened
        // folder; the next press does nothing until something is entered or selected.
        if (auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            edit->clear();
        return;
    }
    // Paths that do not exist are dropped and the rest goes on; the dialog stays open only when
    // none is left.
    QStringList items;
    for (const QString& item : selected) {
        if (QFileInfo::exists(item))
            items.append(item);
    }
    if (items.isEmpty())
        return;
    m_chosen = items;
    // QFileDialog's own accept would step into a chosen folder instead of returning it, so the
    // call goes straight to QDialog.
    QDialog::accept();
}

namespace ImportRunner {

void run(QWidget* window, LibraryStore& library, Selection& selection)
{
    ImportItemDialog dialog(window);
    if (dialog.exec() != QDialog::Accepted)
        return;
    importItems(window, library, selection, dialog.chosen());
}

void importItems(QWidget* window, LibraryStore& library, Selection& selection, const QStringList& paths)
{
    // Only a selected group names the target; with any other sidebar item, or none,
    // Importer::targetGroup gets nothing and picks the group itself.
    const std::optional<SidebarItem> sidebar = selection.sidebar();
    const QString group = Importer::targetGroup(sidebar && sidebar->kind() == SidebarItem::Kind::group
                                                    ? std::optional<QString>(sidebar->text())
                                                    : std::nullopt);
    // Everything runs here on the main thread; the dialog repaints between files.
    QProgressDialog progress(QCoreApplication::translate("ImportRunner", "Importuji…"), QString(), 0, 0,
                             window);
    progress.setWindowModality(Qt::WindowModal);
    // Shows the dialog at once rather than after Qt's usual delay, which a short import might not
    // outlast.
    progress.setMinimumDuration(0);
    progress.setAutoClose(false);
    progress.show();
    // The import blocks the event loop, so the dialog is painted only when events are processed by
    // hand. User input stays excluded, otherwise a click or key could start another command in the
    // middle of the import.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const Importer::Result result =
        Importer::importAll(paths, group, library, [&progress](const QString& name) {
            progress.setLabelText(QCoreApplication::translate("ImportRunner", "Importuji %1…").arg(name));
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    progress.close();

    // One failure is enough for the warning icon, even when other items were imported.
    QMessageBox alert(result.failures.isEmpty() ? QMessageBox::Information : QMessageBox::Warning,
                      QCoreApplication::translate("ImportRunner", "Import"),
                      Importer::summaryMessage(result.made), QMessageBox::Ok, window);
    alert.setInformativeText(Importer::summaryDetails(result.failures, group, result.omissions));
    alert.exec();
}

} // namespace ImportRunner
