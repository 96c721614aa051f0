#pragma once

#include "export/Exporter.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

class QTextDocument;
struct EditorMarks;

// A book as a Word document: every chapter rendered, its footnotes, pictures and tables taken
// out as marks and collected, turned into rich text, optionally behind a title page and a
// colophon page, written and completed by the DOCX writer and packed. Pictures are read only
// from inside the library; one that cannot be read shows as its placeholder text.
namespace Exporter {

// The DOCX bytes, or none with `error` set. With the title page comes the colophon page too,
// when the book has a colophon.
// With `editorMarks`, the marks the chapters carry become tracked changes and comments.
std::optional<QByteArray> docxBook(const BookSpec& book, bool titlePage, QString* error = nullptr,
                                   const EditorMarks* editorMarks = nullptr);

// The centred title (and author) page.
std::unique_ptr<QTextDocument> titlePage(const BookSpec& book);
// The colophon's lines low on the page in small grey type, in the book's language; empty
// without lines.
std::unique_ptr<QTextDocument> colophonPage(const Colophon& colophon, const QString& author,
                                            const QString& language);

} // namespace Exporter
