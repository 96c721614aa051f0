/*
 * Turns a chapter or sheet from Markdown into laid-out pages and those pages into a PDF.
 * chapterPage renders the text to HTML and reads it into a rich-text document, and sheetPages
 * wraps one such document in a paginated view. saveSheetPdf runs the whole path for a single
 * sheet, handing the view to writePdf, which has paintPdf draw into the file that
 * TextFile::writeThrough opens. Errors travel back as optional texts, where an empty optional
 * means success.
 */
#include "export/PdfExport.h"

#include "export/DocxWriter.h"
#include "export/ExportImages.h"
#include "export/RichText.h"
#include "platform/TextFile.h"
#include "text/MarkdownHtml.h"

#include <QCoreApplication>
#include <QFileDevice>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextDocument>
#include <cmath>

namespace Exporter {

namespace {

constexpr double kPointsPerMM = 72 / 25.4;

} // namespace

QPageLayout a4()
{
    return QPageLayout(QPageSize(QSizeF(595, 842), QPageSize::Point, QString(), QPageSize::ExactMatch),
                       QPageLayout::Portrait, QMarginsF(64, 56, 64, 56), QPageLayout::Point);
}

QString withoutBackLinks(const QString& html)
{
    // The pattern takes in the space before the link, so removing it leaves no trailing blank at
    // the end of the note.
    static const QRegularExpression backLink(QStringLiteral(" <a href=\"#[^\"]*fnref-\\d+\">↩</a>"));
    QString result = html;
    return result.remove(backLink);
}

std::unique_ptr<QTextDocument> chapterPage(const BookChapter& chapter)
{
    QString html = TextTools::html(chapter.markdown, TextTools::FootnoteStyle::linked, QString());
    html = withoutBackLinks(html);
    // Must run before attributed(), which loads pictures only from the sized file: tags this mode
    // writes.
    html = resolveImages(html, chapter.baseURL, ImageMode::fileURL(maxPictureWidth));
    return attributed(html, chapter.title);
}

std::unique_ptr<PaginatedDocumentView> sheetPages(const BookChapter& sheet, const ExportStyle& style,
                                                  bool pageNumbers)
{
    std::vector<std::unique_ptr<QTextDocument>> pages;
    pages.push_back(chapterPage(sheet));
    const double m = style.margin * kPointsPerMM;
    // A 20 mm margin gives m = 56.7 points and a bottom margin of 65.2. Without a Mirror, left and
    // right pages share the same margins.
    auto view = std::make_unique<PaginatedDocumentView>(std::move(pages), paperSize(style.paper),
                                                        QMarginsF(m, m, m, 1.15 * m), std::nullopt);
    view->pageNumbers = pageNumbers;
    return view;
}

bool paintPdf(const PaginatedDocumentView& view, QIODevice& device, const QString& title)
{
    QPdfWriter writer(&device);
    writer.setTitle(title);
    writer.setCreator(QCoreApplication::applicationName());
    // At 72 dots per inch one device unit is one point, the unit the view is laid out in.
    writer.setResolution(72);
    // The writer keeps page sizes in whole points: a fractional size is rounded up, so nothing
    // drawn is cut off, and the print-ready PDF sets its exact size afterwards.
    const QSizeF whole(std::ceil(view.pageSize().width()), std::ceil(view.pageSize().height()));
    // An A5 page of 419.53 × 595.28 points becomes 420 × 596 here. The layout has to be set before
    // the painter begins, since the view paints on a device already at its page size.
    writer.setPageLayout(QPageLayout(QPageSize(whole, QPageSize::Point, QString(), QPageSize::ExactMatch),
                                     QPageLayout::Portrait, QMarginsF()));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    view.paint(painter, writer);
    return painter.end();
}

// Does not look at view.failure(); the caller checks it first, as saveSheetPdf does.
std::optional<QString> writePdf(const PaginatedDocumentView& view, const QString& path, const QString& title)
{
    // The PDF writer never says that a write failed: the file it writes into does, and only
    // a whole one takes the place of the old file.
    const std::optional<QString> failed = TextFile::writeThrough(
        path, [&](QFileDevice& file, QString*) { return paintPdf(view, file, title); });
    if (failed)
        return QCoreApplication::translate("Exporter", "PDF se nepodařilo zapsat do „%1“: %2")
            .arg(QFileInfo(path).fileName(), *failed);
    return std::nullopt;
}

std::optional<QString> saveSheetPdf(const BookChapter& sheet, const QString& path)
{
    const ExportStyle style = ExportStyle::current();
    const std::unique_ptr<PaginatedDocumentView> view = sheetPages(sheet, style, style.pageNumbers);
    // Checked before anything is written, so a sheet that failed to lay out leaves an existing
    // file at the path as it was.
    if (view->failure())
        return view->failure();
    return writePdf(*view, path, sheet.title);
}

} // namespace Exporter
