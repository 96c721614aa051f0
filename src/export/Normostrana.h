#pragma once

#include "export/Exporter.h"

#include <QFont>
#include <QMarginsF>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class QTextDocument;

// Standard manuscript pages: a typewriter face at 12 points, 30 lines of 60 characters on A4,
// plain text without typographic markup, as publishers and editorial offices expect.
namespace Exporter {

// Courier New, else its metric twin Liberation Mono, else Courier, else the system's fixed font;
// always 12 points.
QFont normFont();
// Top and bottom 61 points; left and right share what 60 characters leave of the A4 width.
QMarginsF normMargins();

// The Markdown as standard-page text: notes as "[n]" with "Poznámky" at the end, pictures as
// labels, marks dropped, lines joined into indented paragraphs, 24-point line pitch.
std::unique_ptr<QTextDocument> normostrana(const QString& markdown);

// The book's page sources: a title page, then the chapters (one source each with page breaks,
// else one source for all).
std::vector<std::unique_ptr<QTextDocument>> normostranaPages(const BookSpec& book);

// The PDF of one sheet, or of a book (its title page unnumbered); the error text, or none.
std::optional<QString> saveNormostranaPdf(const BookChapter& sheet, const QString& path);
std::optional<QString> saveNormostranaBookPdf(const BookSpec& book, const QString& path);

} // namespace Exporter
