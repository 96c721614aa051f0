#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

// The program's own Markdown renderer. It understands exactly its own dialect (ATX headings,
// lists nested by indentation, quotes, fences, rules, pipe tables, emphasis, links, images, footnotes) and
// nothing more; the exporters parse parts of its output back, so every tag and line feed is
// fixed.
namespace TextTools {

// How footnote references come out: `linked` superscripts with a notes section at the end,
// or `markers` "⟦FN1⟧" for a caller that builds its own notes (the DOCX writer).
enum class FootnoteStyle { linked, markers };

struct ExtractedFootnotes {
    // The text without definitions, every reference replaced by its internal marker.
    QString text;
    // The note of footnote number i at index i - 1; empty for a reference without definition.
    QStringList notes;
};

// The whole sheet text as an HTML fragment. The prefix goes in front of every footnote id so
// that several texts can share one page.
QString html(const QString& markdown, FootnoteStyle footnotes = FootnoteStyle::linked,
             const QString& idPrefix = QString());

// A complete page around a fragment, carrying the style sheet of the installed environment
// (the current export style's); `language` is the text's ("cs", "sk", "en").
QString htmlDocument(const QString& title, const QString& body,
                     const QString& language = QStringLiteral("cs"));

// One piece of inline Markdown (a paragraph, heading, item, cell or note) as HTML.
QString inlineHtml(const QString& text);

// Takes the footnote definitions out and numbers the references in order of first use.
ExtractedFootnotes extractFootnotes(const QString& text);

// "&", "<", ">" and the double quote as entities; apostrophes stay.
QString escapeHtml(const QString& text);

} // namespace TextTools
