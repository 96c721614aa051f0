#pragma once

#include "export/DocxPackage.h"
#include "export/DocxTable.h"
#include "export/ExportStyle.h"

#include <QHash>
#include <QList>
#include <QSizeF>
#include <QString>

class QTextDocument;
struct EditorMarks;

// Word documents written by us: WordprocessingML made from rich text (paragraphs with their
// headings, alignment, spacing and indents, runs with their emphasis, links, lists), then
// completed with footnotes, pictures and tables in place of the placeholder marks the rich
// text carries (DocxMarks). Paper and margins come from the export style.
namespace Exporter {

struct DocxPage {
    const QTextDocument* document = nullptr;
    // Starts on a new page (unless nothing came before it); otherwise it runs on after an
    // empty paragraph.
    bool newPage = true;
};

// A picture of the book, the bytes already read from inside the library.
struct DocxImage {
    QString fileName;
    QByteArray bytes;
    QSizeF points;
    // Plain text.
    QString alt;
};

// Page size in points for the style's paper name; A4 for anything unknown.
QSizeF paperSize(const QString& paper);

// The package of the pages, without footnotes, pictures or tables yet. Its text is marked as
// written in `language` ("cs", "sk" or "en", the book's; see BookLanguage), which Word and
// LibreOffice check its spelling in.
DocxPackage docx(const QList<DocxPage>& pages, const QString& title, const QString& author,
                 const ExportStyle& style, const QString& language = QStringLiteral("cs"));
DocxPackage docx(const QList<DocxPage>& pages, const QString& title, const QString& author,
                 const QString& language = QStringLiteral("cs"));

// Replaces the marks of the document part: "⟦TBLn⟧" paragraphs by the n-th table, "⟦IMGn⟧" by
// the n-th picture, "⟦FNc.n⟧" by references to footnotes numbered in order of first use (a
// repeated key gives the raised number only). Runs after the tables are in place, so notes
// inside table cells become footnotes as well. A picture Word cannot show is stored as PNG; one
// that cannot be stored at all becomes its placeholder text, with no relationship or drawing.
void postprocessDocx(DocxPackage& package, const QHash<QString, QString>& notes,
                     const QList<DocxImage>& images, const QList<DocxTable>& tables);

// The Word copy's tracked changes and comments in place of their marks, and the comments part.
void applyEditorMarks(DocxPackage& package, const EditorMarks& marks);

} // namespace Exporter
