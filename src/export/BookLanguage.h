#pragma once

#include "export/Exporter.h"

#include <QString>

// The language a book is written in, and the words of the pages the writers add to the book
// itself (contents, cover, colophon, the start of the text) in that language. These words
// belong to the book, not to the interface: an English book gets an English contents page and
// colophon whatever language the program speaks, and readers, spell checkers and speech read
// the whole book in its language. The languages are those the program checks: Czech, Slovak and
// English. Used by the EPUB and DOCX writers and by the colophon's lines.
namespace Exporter {

// "cs", "sk" or "en": the language most of the chapters' prose is written in, as the installed
// dictionaries tell (TextTools::Environment::dictionaryAccepts); the interface language when
// the text does not tell. A long book is judged by paragraphs spread over all its chapters.
QString bookLanguage(const BookSpec& book);

// The book's own words in one of the three languages; any other code gives the Czech ones.
struct BookWords {
    QString contents;
    QString cover;
    QString colophon;
    // The landmark of the first chapter, where reading starts.
    QString start;
    QString unknownAuthor;
    // Before the publisher's name in the colophon.
    QString publishedBy;
    // The language tag Word and LibreOffice read: "cs-CZ", "sk-SK", "en-US" or "en-GB".
    QString tag;
};
BookWords bookWords(const QString& language);

// The colophon's edition line: "2. vydání", "2. vydanie", "2nd edition".
QString editionLine(int edition, const QString& language);

} // namespace Exporter
