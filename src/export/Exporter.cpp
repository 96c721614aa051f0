/*
 * Describes the export formats through one constant table and wraps a single library sheet as a
 * book. Most queries go from a Kind through row() to its table entry; kindFromRawValue searches
 * the other way, by text.
 */
#include "export/Exporter.h"

#include "library/LibrarySheet.h"
#include "library/LibraryStore.h"
#include "text/TextTools.h"

#include <QCoreApplication>

namespace Exporter {

namespace {

struct KindRow {
    Kind kind;
    const char* raw;
    const char* label;
    // Without the dot, which suggestedFileName adds.
    const char* extension;
    bool paged;
};

// The labels double as translation keys, hence the literal source texts below.
const KindRow kRows[] = {
    {Kind::docx, "docx", QT_TRANSLATE_NOOP("Exporter", "Word (.docx)"), "docx", true},
    {Kind::pdf, "pdf", QT_TRANSLATE_NOOP("Exporter", "PDF"), "pdf", true},
    {Kind::epub, "epub", QT_TRANSLATE_NOOP("Exporter", "E-kniha (.epub)"), "epub", false},
    {Kind::html, "html", QT_TRANSLATE_NOOP("Exporter", "Webová stránka (.html)"), "html", false},
    {Kind::markdown, "markdown", QT_TRANSLATE_NOOP("Exporter", "Markdown (.md)"), "md", false},
    {Kind::text, "text", QT_TRANSLATE_NOOP("Exporter", "Prostý text (.txt)"), "txt", false},
};

// The enum value is the index, so the rows must keep the order of Kind with none left out:
// Kind::epub is 2 and picks the third row.
const KindRow& row(Kind kind)
{
    return kRows[int(kind)];
}

} // namespace

QList<Kind> kinds()
{
    QList<Kind> all;
    for (const KindRow& r : kRows)
        all << r.kind;
    return all;
}

QString rawValue(Kind kind)
{
    return QString::fromLatin1(row(kind).raw);
}

// The comparison is exact and case-sensitive, so "PDF" finds nothing.
std::optional<Kind> kindFromRawValue(const QString& raw)
{
    for (const KindRow& r : kRows) {
        if (raw == QLatin1String(r.raw))
            return r.kind;
    }
    return std::nullopt;
}

QString label(Kind kind)
{
    return QCoreApplication::translate("Exporter", row(kind).label);
}

QString fileExtension(Kind kind)
{
    return QString::fromLatin1(row(kind).extension);
}

bool paged(Kind kind)
{
    return row(kind).paged;
}

// Cuts the path at its last slash: "a/b/c.md" gives the folder "a/b". A sheet at the top level has
// no slash and passes an empty path.
ImageBase imageBase(const LibraryStore& store, const LibrarySheet& sheet)
{
    const QString relPath = sheet.relPath();
    const qsizetype slash = relPath.lastIndexOf(u'/');
    return {store.url(slash < 0 ? QString() : relPath.first(slash)), store.root()};
}

// Only an absent `markdown` falls back to the sheet's content; an empty string is used as given.
BookSpec oneSheetBook(const LibraryStore& store, const LibrarySheet& sheet, const std::optional<QString>& markdown)
{
    BookChapter chapter;
    chapter.title = sheet.title();
    chapter.markdown = markdown.value_or(sheet.content());
    chapter.baseURL = imageBase(store, sheet);
    BookSpec book;
    book.title = chapter.title;
    book.chapters = {chapter};
    return book;
}

QString suggestedFileName(const QString& name, Kind kind)
{
    return TextTools::safeFilename(name) + QLatin1Char('.') + fileExtension(kind);
}

} // namespace Exporter
