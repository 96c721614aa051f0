#pragma once

#include "text/TextRange.h"

#include <QList>
#include <QString>
#include <QStringView>

// The scanning shared by the style checker and Czech proofing. The checks are specified as
// regular expressions over letters (Unicode category L); the word and sentence walkers here
// give the same matches in one pass without a match object per word, which is what makes a
// whole book checkable in a fraction of a second. A test holds each against its pattern.
namespace StyleText {

// The code point at `i` (a surrogate pair read whole) is a letter; `units` gets its length.
bool letterAt(QStringView text, qsizetype i, qsizetype* units = nullptr);
// The code point ending just before `i` is a letter.
bool letterBefore(QStringView text, qsizetype i);

// The words between `from` and `to`: the matches of "\p{L}+(?:[-'’]\p{L}+)*", runs of
// letters joined by a hyphen or an apostrophe.
QList<TextRange> words(QStringView text, qsizetype from, qsizetype to);

// The sentences of the text: the matches of "[^.!?…\n]+(?:[.!?…]+|$)" with "$" at every line
// end. A line ended by CR LF ends its sentence before the CR, as with a lone LF.
QList<TextRange> sentences(QStringView text);

// A hyphen or an apostrophe (straight or typographic), which joins two runs of letters into
// one word.
bool isWordJoiner(QChar c);
// A combining mark (Unicode category M), which composition may fold into the letter before it.
bool isCombiningMark(QChar c);
// Whether composing the text (NFC) may change it: it holds a combining mark.
bool hasCombiningMarks(QStringView text);

// Ranges to stay out of (code, link targets, web addresses), sorted and merged once. A range
// overlaps them when its intersection with one of them is longer than 0.
class RangeSet {
public:
    explicit RangeSet(QList<TextRange> ranges);
    bool overlaps(const TextRange& range) const;

private:
    QList<TextRange> m_ranges;
};

} // namespace StyleText
