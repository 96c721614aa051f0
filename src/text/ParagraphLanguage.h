#pragma once

#include "text/TextRange.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// Which of the languages Vellora checks (Czech, Slovak, English) a paragraph is written in,
// from the text alone: the share of its words each language's dictionary accepts, weighted by
// the letters only one of the languages uses. Pure: the dictionaries are asked through the
// caller's function, so spell checking, hyphenation and tests share one verdict.
namespace ParagraphLanguage {

// Whether the dictionary of a language ("cs", "sk", "en") accepts a word. A language whose
// dictionary is missing should answer false for every word.
using Accepts = std::function<bool(const QString& word, const QString& language)>;

// The languages told apart, in the order that settles a tie nothing else settles.
const QStringList& languages();
// The language when nothing decides.
QString fallback();
// A paragraph of fewer words than this takes its neighbour's language.
constexpr int fewestWords = 3;

// The words a spell checker looks at, in text order: runs of letters of two units or more,
// leaving out words with digits and parts of addresses (next to "/", "@", "_" or "\", after
// ":" or before a ":" that the address goes on after).
QList<TextRange> checkableWords(const QString& text);

// What a paragraph's own text says.
struct Evidence {
    // The languages that score best, in the order of languages(): one when the text decides,
    // several on a tie, all of them when no word is known to any dictionary.
    QStringList best;
    // Fewer words than fewestWords: its neighbour decides.
    bool isShort = true;
    bool operator==(const Evidence&) const = default;
    // The text alone names the language.
    bool decides() const { return !isShort && best.size() == 1; }
};
Evidence weigh(const QString& paragraph, const Accepts& accepts);

// A paragraph's language from its evidence and the language of the paragraph before it (empty
// for the first). A short paragraph takes `previous` when there is one; a tie goes to
// `previous` when it is among the best, else to the first of the best in languages() order.
QString resolve(const Evidence& evidence, const QString& previous);

// The language of each paragraph of a text; short paragraphs at the start, with no paragraph
// before them, take the language of the first paragraph after them that has enough words.
QStringList identify(const QStringList& paragraphs, const Accepts& accepts);

// The language most of a text is written in: each paragraph whose own words decide its
// language counts with its number of words. `fallback` when no paragraph decides, and on a tie
// that includes it; any other tie goes to the first in languages() order.
QString dominant(const QStringList& paragraphs, const Accepts& accepts, const QString& fallback);

} // namespace ParagraphLanguage
