#pragma once

#include "text/TextRange.h"

#include <QList>
#include <QString>
#include <QStringView>

// A rule-based checker of Czech prose: missing commas before conjunctions and relative
// pronouns, past participles that disagree with their subject, and a set of fixed wrong
// forms. Every finding carries a ready fix, so the editor and the style panel apply it with
// one click. It works line by line on closed word lists and a few position tests, not on a
// parse of the sentence, and keeps no state between calls: any thread may call it, several
// at once. The style checker is its caller; it passes the ranges it excludes (code, link
// targets, web addresses).
namespace CzechProofing {

enum class Kind { comma, grammar };

struct Finding {
    TextRange range; // the word or words the finding is about
    QString message;
    TextRange fixRange; // what applying the fix replaces
    QString fix;
    Kind kind = Kind::comma;
    bool operator==(const Finding&) const = default;
};

// The findings of the text, line by line: within a line the comma findings, then the
// agreement findings, then the fixed-rule findings. The front matter, headings, table rows,
// code fence lines and blank lines are skipped; findings that overlap an excluded range are
// dropped. Input in decomposed form is checked as its composed equivalent, with the ranges
// reported in the text as given.
QList<Finding> check(const QString& text, const QList<TextRange>& excluded, bool commas, bool grammar);

// The rules for one line (a range of the text without its line break); ranges in the
// coordinates of the whole text. The text must be composed: a combining mark, being no
// letter, splits a word (`check` composes the text first).
QList<Finding> commas(const QString& text, TextRange line);
QList<Finding> agreement(const QString& text, TextRange line);
QList<Finding> fixed(const QString& text, TextRange line);

// Not empty, and nothing but spaces and no-break spaces: the gap where a comma is missing.
bool plainGap(QStringView gap);

// The lines of the text, each without its terminator (LF, CR, CR LF, U+0085, U+2028, U+2029).
QList<TextRange> lines(QStringView text);

} // namespace CzechProofing
