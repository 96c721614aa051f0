#pragma once

#include "export/Colophon.h"
#include "export/PrintSpec.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

class LibrarySheet;
class LibraryStore;

// The one place through which text becomes documents. Everything here is a plain value or a
// free function that runs synchronously on the main thread; the writers of the single formats
// live beside it (ExportImages, RichText) and share these types. The only state is the image
// base provider, installed once while the application starts.
namespace Exporter {

// The export formats, in the order the menus list them. The raw values are stored in the
// setting "bookFormat", so they never change.
enum class Kind { docx, pdf, epub, html, markdown, text };

QList<Kind> kinds();
QString rawValue(Kind kind);
// None for anything but an exact raw value ("md" is not `markdown`).
std::optional<Kind> kindFromRawValue(const QString& raw);
// The label in the interface language.
QString label(Kind kind);
QString fileExtension(Kind kind);
// The formats that have pages: only they offer page breaks and standard pages.
bool paged(Kind kind);

// Where a chapter's pictures are looked for: relative sources resolve against `folder`, and
// nothing outside `root` (the library) is ever read, whatever the source says.
struct ImageBase {
    QString folder;
    QString root;
    bool operator==(const ImageBase&) const = default;
};

struct BookChapter {
    QString title;
    // The whole sheet text, front matter, comments and footnotes included; each writer decides
    // what to drop.
    QString markdown;
    // None when no image base provider is installed: relative pictures then stay unresolved.
    std::optional<ImageBase> baseURL;
};

// Everything a writer needs for one document; built once, then only read.
struct BookSpec {
    QString title;
    QString author;
    QList<BookChapter> chapters;
    // Paged formats start every chapter on a new page; otherwise chapters run on.
    bool pageBreaks = false;
    // DOCX and PDF laid out as standard manuscript pages.
    bool normostrana = false;
    // None: no colophon page or section.
    std::optional<Colophon> colophon;
    // The e-book's cover, annotation and subjects; read only by the EPUB writer.
    std::optional<EbookMeta> ebook;
    // Present: the PDF is made print-ready, with trim and bleed.
    std::optional<PrintSpec> print;
};

// The folder that holds the sheet's file inside the store's library, bounded by the library.
ImageBase imageBase(const LibraryStore& store, const LibrarySheet& sheet);

// A book of one sheet of `store`: its title, its current text (or `markdown` when given), its
// picture folder, no author and no page breaks.
BookSpec oneSheetBook(const LibraryStore& store, const LibrarySheet& sheet,
                      const std::optional<QString>& markdown = std::nullopt);

// The file name the save panel suggests: the name made safe, a dot and the extension.
QString suggestedFileName(const QString& name, Kind kind);

} // namespace Exporter
