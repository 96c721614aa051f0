#pragma once

#include "export/Exporter.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class LibrarySheet;
class LibraryStore;
class QPrinter;
class QWidget;

// The interaction around every export: the save panel (in the folder used last), the writer
// run off the main thread behind a modal progress indicator, the error alert and, after an
// EPUB, the validator's verdict. Called by the export menu, the menu commands and the book
// export dialog; the writers themselves know nothing of panels.
namespace ExportRunner {

// What the runner asks of the user; tests replace it.
struct Services {
    // The chosen file for a suggested name and format; none when cancelled.
    std::function<std::optional<QString>(QWidget* parent, const QString& fileName, Exporter::Kind kind)>
        savePanel;
    // The chosen folder; none when cancelled.
    std::function<std::optional<QString>(QWidget* parent)> folderPanel;
    // `warning` false: an informational alert.
    std::function<void(QWidget* parent, bool warning, const QString& message, const QString& details)> alert;
    // The print dialog for the printer; true when the user prints.
    std::function<bool(QWidget* parent, QPrinter& printer)> printPanel;
    // The result of a web export; true when the user asks to see the folder.
    std::function<bool(QWidget* parent, const QString& message, const QString& details)> revealAlert;
};
Services& services();
// The panels and alerts of the desktop.
Services desktopServices();

// Runs `work` on a worker thread while a busy indicator blocks the window; its result.
std::optional<QString> runWithProgress(QWidget* parent, const QString& label,
                                       const std::function<std::optional<QString>()>& work);

// The whole book export: panel, writer, alert, and the EPUB check.
void exportBook(QWidget* parent, const Exporter::BookSpec& book, Exporter::Kind kind);

// The sheets below are sheets of `library`, whose folders hold their pictures.
// One sheet in a format; nothing is shown on success.
void save(QWidget* parent, const LibraryStore& library, const LibrarySheet& sheet, Exporter::Kind kind);
// One sheet as standard manuscript pages in a PDF.
void saveNormostrana(QWidget* parent, const LibraryStore& library, const LibrarySheet& sheet);
// One sheet through the print dialog, without page numbers. Printed into a file, it is written as
// the PDF export writes, and a failure is told.
void print(QWidget* parent, const LibraryStore& library, const LibrarySheet& sheet);
// The sheet as HTML and as plain text on the clipboard.
void copyFormatted(const LibrarySheet& sheet);
// The sheet as a Word document for a publisher's editor: the changes since `baseline` as tracked
// changes, its comments as Word comments.
void saveForEditor(QWidget* parent, const LibraryStore& library, const LibrarySheet& sheet,
                   const std::optional<QString>& baseline);
// The sheets as Markdown for static-site generators, into a folder the user picks.
void exportForWeb(QWidget* parent, const LibraryStore& library, const QList<LibrarySheet*>& sheets);
// What the alert after a web export says.
std::pair<QString, QString> webReport(int files, int images);

} // namespace ExportRunner
