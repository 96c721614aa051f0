#pragma once

#include <QList>
#include <QString>
#include <cstdint>

#include "text/TextRange.h"

// The word-level difference of two texts. Texts are cut into tokens (runs of letters and
// numbers, runs of white space, single other characters); tokens compare by canonical
// equivalence. Beyond 4001 token edits between the common beginning and end, the changed
// middle is reported as one deletion and one insertion.
namespace TextDiff {

// `remove` is the deletion (the word "delete" is taken in C++).
enum class Kind { equal, insert, remove };

struct Op {
    Kind kind = Kind::equal;
    // Equal and remove: the stretch as written in the old text; insert: in the new text.
    QString text;
    // Equal only: the same stretch as written in the new text. It differs from `text` only where
    // the two spellings are canonically equivalent but not identical ("é" against "e" and a
    // combining acute), so equal and insert operations rebuild the new text exactly.
    QString newText;

    bool operator==(const Op&) const = default;
};

struct Hunk {
    TextRange oldRange;
    TextRange newRange;
    QString oldText;
    QString newText;

    bool operator==(const Hunk&) const = default;
    std::int64_t id() const { return std::int64_t(oldRange.location) * 31 + newRange.location; }
};

struct WordStats {
    int added = 0;
    int removed = 0;
    bool operator==(const WordStats&) const = default;
};

// The largest number of token edits searched before the middle is replaced whole.
constexpr int kMaxEdits = 4001;

QList<Op> diff(const QString& oldText, const QString& newText);
// The changed places in text order; empty when the texts are equal.
QList<Hunk> hunks(const QString& oldText, const QString& newText);
WordStats wordStats(const QList<Hunk>& hunks);

// The tokens of a text; concatenated they give the text back.
QList<QString> tokens(const QString& text);

} // namespace TextDiff
