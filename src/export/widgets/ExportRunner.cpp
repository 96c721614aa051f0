/*
 * Takes an export from the user's choice of a target to the written file and the alert that
 * follows. The panels and alerts are reached through services(), and an empty answer from a panel
 * ends the operation without a message. The file writers run on a worker inside runWithProgress
 * and give back an optional string: none means success, a string is the text of the error alert.
 * Printing and the clipboard copy stay on the calling thread. The save panel and the folder panel
 * share one stored folder, so each opens where the other was last used.
 */
#include "export/widgets/ExportRunner.h"

#include "export/BookExport.h"
#include "export/DocxBook.h"
#include "export/EditorMarks.h"
#include "export/EpubValidator.h"
#include "export/ExportStyle.h"
#include "export/Normostrana.h"
#include "export/PdfExport.h"
#include "export/WebExport.h"
#include "library/LibrarySheet.h"
#include "navigation/FileManager.h"
#include "platform/InterfaceLanguage.h"
#include "platform/Settings.h"
#include "text/MarkdownHtml.h"
#include "text/PlainDocument.h"
#include "text/TextTools.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QStandardPaths>
#include <QtConcurrent>

namespace ExportRunner {

namespace {

const QString kFolderKey = QStringLiteral("exportFolder");

// The stored folder may have been deleted or unmounted since, so it counts only while it is still
// a directory. Otherwise the panels open in the documents folder.
QString lastFolder()
{
    const QString stored = Settings::instance().stringValue(kFolderKey);
    if (!stored.isEmpty() && QFileInfo(stored).isDir())
        return stored;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// Stores the directory part of a file path: /home/u/texty/kniha.pdf leaves /home/u/texty. A folder
// passed in would store its parent.
void rememberFolder(const QString& path)
{
    Settings::instance().setValue(kFolderKey, QFileInfo(path).absolutePath());
}

QString filterFor(Exporter::Kind kind)
{
    return Exporter::label(kind) + QStringLiteral(" (*.") + Exporter::fileExtension(kind) + QLatin1Char(')');
}

std::optional<QString> askSave(QWidget* parent, const QString& fileName, Exporter::Kind kind)
{
    QString path =
        QFileDialog::getSaveFileName(parent, QCoreApplication::translate("ExportRunner", "Exportovat"),
                                     QDir(lastFolder()).filePath(fileName), filterFor(kind));
    if (path.isEmpty())
        return std::nullopt;
    // The desktop's panel may leave the extension to the user.
    const QString extension = QLatin1Char('.') + Exporter::fileExtension(kind);
    // With the extension "pdf", "kniha" becomes "kniha.pdf", "kniha.PDF" stays as typed and
    // "kniha.v2" becomes "kniha.v2.pdf".
    if (!path.endsWith(extension, Qt::CaseInsensitive))
        path += extension;
    rememberFolder(path);
    return path;
}

std::optional<QString> askFolder(QWidget* parent)
{
    QFileDialog panel(
        parent, QCoreApplication::translate("ExportRunner",
                                            "Vyberte složku pro Markdown s metadaty (Hugo: content/posts, "
                                            "Jekyll: _posts, Astro: src/content/blog)."));
    panel.setFileMode(QFileDialog::Directory);
    panel.setOption(QFileDialog::ShowDirsOnly);
    panel.setDirectory(lastFolder());
    panel.setLabelText(QFileDialog::Accept, QCoreApplication::translate("ExportRunner", "Exportovat sem"));
    if (panel.exec() != QDialog::Accepted || panel.selectedFiles().isEmpty())
        return std::nullopt;
    const QString folder = panel.selectedFiles().first();
    // The folder itself is stored here, not through rememberFolder, which would keep its parent.
    Settings::instance().setValue(kFolderKey, folder);
    return folder;
}

void showAlert(QWidget* parent, bool warning, const QString& message, const QString& details)
{
    QMessageBox box(warning ? QMessageBox::Warning : QMessageBox::Information, QString(), message,
                    QMessageBox::Ok, parent);
    box.setInformativeText(details);
    box.exec();
}

bool showPrintDialog(QWidget* parent, QPrinter& printer)
{
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool showRevealAlert(QWidget* parent, const QString& message, const QString& details)
{
    QMessageBox box(QMessageBox::Information, QString(), message, QMessageBox::NoButton, parent);
    box.setInformativeText(details);
    QPushButton* reveal = box.addButton(
        QCoreApplication::translate("ExportRunner", "Zobrazit ve správci souborů"), QMessageBox::AcceptRole);
    box.addButton(QMessageBox::Ok);
    box.setDefaultButton(reveal);
    box.exec();
    // Both buttons have the accept role, so the answer comes from the button clicked and not from
    // the result of exec().
    return box.clickedButton() == reveal;
}

void report(QWidget* parent, const std::optional<QString>& error)
{
    if (error)
        services().alert(parent, true, *error, QString());
}

// Looked up at each call, because a constant would be filled in before a translator is installed.
QString progressLabel()
{
    return QCoreApplication::translate("ExportRunner", "Exportuji…");
}

} // namespace

// The values fill Services by position, so their order must follow the order of its fields.
Services desktopServices()
{
    return {askSave, askFolder, showAlert, showPrintDialog, showRevealAlert};
}

Services& services()
{
    static Services installed = desktopServices();
    return installed;
}

// Starts `work` in the global thread pool and waits in a nested event loop for the watcher's
// signal. It returns only after the worker has ended, so `work` may write into the caller's local
// variables. It must not touch widgets, which belong to the main thread.
std::optional<QString> runWithProgress(QWidget* parent, const QString& label,
                                       const std::function<std::optional<QString>()>& work)
{
    QProgressDialog progress(label, QString(), 0, 0, parent);
    progress.setWindowModality(Qt::WindowModal);
    // Work that ends within 300 ms is over before the dialog would appear.
    progress.setMinimumDuration(300);
    progress.setCancelButton(nullptr);
    QFutureWatcher<std::optional<QString>> watcher;
    QEventLoop loop;
    // Connected before the future is set, so that the end of very short work is not missed.
    QObject::connect(&watcher, &QFutureWatcher<std::optional<QString>>::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(QtConcurrent::run(work));
    // The window stays responsive (it repaints, the indicator moves) while the writer works.
    if (!watcher.isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return watcher.result();
}

void exportBook(QWidget* parent, const Exporter::BookSpec& book, Exporter::Kind kind)
{
    const std::optional<QString> path =
        services().savePanel(parent, Exporter::suggestedFileName(book.title, kind), kind);
    if (!path)
        return;
    if (const std::optional<QString> error =
            runWithProgress(parent, progressLabel(), [book, kind, target = *path] {
                return Exporter::writeBook(book, kind, target);
            })) {
        services().alert(parent, true, *error, QString());
        return;
    }
    if (kind != Exporter::Kind::epub)
        return;
    // Checks the file on disk, so it has to come after a successful write. The cover flag is true
    // only when the book has e-book data and that data names a cover; book.ebook is tested first
    // because it is dereferenced next.
    const Exporter::EpubReport verdict =
        Exporter::epubReport(EpubValidator::validate(*path), book.ebook && book.ebook->coverPath.has_value(),
                             InterfaceLanguage::uiLanguage());
    services().alert(parent, !verdict.ok, verdict.message, verdict.details);
}

// Follows the same path as exportBook with a book made of one sheet, but an EPUB is not validated
// afterwards.
void save(QWidget* parent, const LibraryStore& library, const LibrarySheet& sheet, Exporter::Kind kind)
{
    const Exporter::BookSpec book = Exporter::oneSheetBook(library, sheet);
    const std::optional<QString> path =
        services().savePanel(parent, Exporter::suggestedFileName(sheet.title(), kind), kind);
    if (!path)
        return;
    report(parent, runWithProgress(parent, progressLabel(), [book, kind, target = *path] {
               return Exporter::writeSheet(book, kind, target);
           }));
}

void saveNormostrana(QWidget* parent, const LibraryStore& library, const LibrarySheet& sheet)
{
    const Exporter::BookSpec book = Exporter::oneSheetBook(library, sheet);
    const std::optional<QString> path = services().savePanel(
        parent, Exporter::suggestedFileName(sheet.title(), Exporter::Kind::pdf), Exporter::Kind::pdf);
    if (!path)
        return;
    // oneSheetBook has to give at least one chapter, since first() must not be called on an empty
    // list.
    report(parent, runWithProgress(parent, progressLabel(), [book, target = *path] {
               return Exporter::saveNormostranaPdf(book.chapters.first(), target);
           }));
}

// The marked text and its marks come from one EditorMarks::build call and have to stay together:
// the text goes into the book, the marks go to the DOCX writer beside it. The worker holds copies
// of both.
void saveForEditor(QWidget* parent, const LibraryStore& library, const LibrarySheet& sheet,
                   const std::optional<QString>& baseline)
{
    const std::optional<QString> path = services().savePanel(
        parent,
        Exporter::suggestedFileName(sheet.title() +
                                        QCoreApplication::translate("ExportRunner", " – pro redakci"),
                                    Exporter::Kind::docx),
        Exporter::Kind::docx);
    if (!path)
        return;
    const auto [marked, marks] = EditorMarks::build(sheet.content(), baseline);
    const Exporter::BookSpec book = Exporter::oneSheetBook(library, sheet, marked);
    report(parent, runWithProgress(parent, progressLabel(),
                                   [book, marks, target = *path]() -> std::optional<QString> {
                                       // Without bytes the result is an optional holding the error
                                       // string, so report takes it as a failure. With bytes,
                                       // writeBytes decides.
                                       QString error;
                                       const std::optional<QByteArray> bytes =
                                           Exporter::docxBook(book, false, &error, &marks);
                                       return bytes ? Exporter::writeBytes(target, *bytes) : error;
                                   }));
}

// Lays out the pages before the print dialog opens, so a failed layout ends in an alert and the
// dialog does not appear.
void print(QWidget* parent, const LibraryStore& library, const LibrarySheet& sheet)
{
    const Exporter::BookSpec book = Exporter::oneSheetBook(library, sheet);
    const std::unique_ptr<PaginatedDocumentView> view =
        Exporter::sheetPages(book.chapters.first(), ExportStyle::current(), false);
    if (view->failure()) {
        services().alert(parent, true, *view->failure(), QString());
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(sheet.title());
    // The page size is passed in points and without margins, so the dialog starts from the view's
    // whole page. ExactMatch keeps Qt from replacing the size with a similar standard one.
    printer.setPageLayout(
        QPageLayout(QPageSize(view->pageSize(), QPageSize::Point, QString(), QPageSize::ExactMatch),
                    QPageLayout::Portrait, QMarginsF()));
    if (!services().printPanel(parent, printer))
        return;
    // Printed into a file, the printer would write over it in place and never tell a failed
    // write: the file is made as the PDF export makes it.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        report(parent, Exporter::writePdf(*view, printer.outputFileName(), sheet.title()));
        return;
    }
    QPainter painter;
    // What the print system does with the job is not reported back.
    if (painter.begin(&printer)) {
        view->paint(painter, printer);
        painter.end();
    }
}

void copyFormatted(const LibrarySheet& sheet)
{
    // One object carries both forms, and the program that pastes takes the one it can use. It is
    // not deleted here because the clipboard takes ownership.
    auto* data = new QMimeData;
    data->setHtml(TextTools::html(sheet.content(), TextTools::FootnoteStyle::linked, QString()));
    data->setText(TextTools::plainDocument(sheet.content()));
    QApplication::clipboard()->setMimeData(data);
}

// The details depend on the pictures alone: webReport(3, 2) tells where to move the folder with
// the 2 pictures, webReport(3, 0) explains where links between sheets lead.
std::pair<QString, QString> webReport(int files, int images)
{
    const QString message = QCoreApplication::translate("ExportRunner", "Exportováno %1 %2")
                                .arg(files)
                                .arg(TextTools::sheets(files));
    const QString details =
        images > 0 ? QCoreApplication::translate("ExportRunner",
                                                 "Obrázky (%1) jsou ve složce „images“ – přesuňte ji do "
                                                 "static/ (Hugo), public/ (Astro) nebo do kořene webu "
                                                 "(Jekyll).")
                         .arg(images)
                   : QCoreApplication::translate("ExportRunner",
                                                 "Odkazy mezi listy [[…]] vedou na /adresa-clanku/.");
    return {message, details};
}

void exportForWeb(QWidget* parent, const LibraryStore& library, const QList<LibrarySheet*>& sheets)
{
    const std::optional<QString> folder = services().folderPanel(parent);
    if (!folder)
        return;
    // Sheets become values on the calling thread, so the worker never sees a LibrarySheet. The
    // pointers are dereferenced and must not be null.
    QList<Exporter::WebSheet> values;
    for (const LibrarySheet* sheet : sheets)
        values << Exporter::WebSheet::of(library, *sheet);
    Exporter::WebExportCount count;
    // `count` is captured by reference, which holds because runWithProgress does not return before
    // the worker has ended.
    const std::optional<QString> error =
        runWithProgress(parent, progressLabel(), [values, target = *folder, &count] {
            return Exporter::writeForWeb(values, target, &count);
        });
    if (error) {
        services().alert(parent, true, *error, QString());
        return;
    }
    const auto [message, details] = webReport(count.files, count.images);
    // The callback holds a QPointer in case it runs after the parent is gone; the alert then gets
    // a null parent.
    if (services().revealAlert(parent, message, details))
        FileManager::reveal(*folder, [window = QPointer<QWidget>(parent)] {
            services().alert(window, true, FileManager::failureMessage(), QString());
        });
}

} // namespace ExportRunner
