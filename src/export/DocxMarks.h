#pragma once

#include <QString>

// The placeholder marks that carry footnote references, pictures and tables from the HTML
// through the rich text into the DOCX document part, where the package writer replaces them:
// plain text framed by "⟦" and "⟧". The document writer puts every mark alone into a run of
// its own, so it is found whole and its neighbours keep their formatting.
namespace DocxMarks {

// "⟦FN2.3⟧": chapter 2, note 3.
QString footnote(const QString& key);
QString image(int number);
QString table(int number);

// The text as WordprocessingML runs with the given run properties: escaped, line separators
// as breaks, characters XML cannot hold dropped, and every mark alone in its own run.
QString runs(const QString& text, const QString& runProperties);

// "&", "<", ">" and the double quote as entities (in this order), and characters that XML 1.0
// cannot hold removed.
QString escape(const QString& text);

// The text without the characters XML 1.0 cannot hold (control characters other than tab,
// line feed and carriage return; U+FFFE and U+FFFF), which a sheet may still carry and which
// make every XML reader stop. The EPUB's pages use it too.
QString xmlCharacters(const QString& text);

} // namespace DocxMarks
