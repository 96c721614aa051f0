#pragma once

#include "text/TextRange.h"

#include <QList>
#include <QRegularExpression>
#include <QString>

// A text as a writer reads it, for finding what was typed: canonically composed (a letter and
// its combining accent, as files from macOS hold them, become the one composed letter) and
// every no-break space a plain space (the typography puts them after one-letter words, and
// the keyboard types a space). Search the folded text with a folded needle and map what is
// found back to the text as it stands.
//
// Only the stretches that hold a combining character are normalised, each on its own; a text
// without any (most Czech text is written composed) is shared, not copied, unless it holds a
// no-break space.
class FoldedText {
public:
    explicit FoldedText(const QString& text);

    const QString& text() const { return m_folded; }
    // The stretch of the original text that the folded range covers, in UTF-16 units. A range
    // that begins or ends inside a normalised stretch takes the whole of it.
    TextRange original(TextRange folded) const;

    // The folded form alone, for a needle.
    static QString fold(const QString& text);
    // Every match of the pattern in the folded text replaced, in the text as it stands, by the
    // expanded template ("$1" as in `RegexTemplate`, a group as the folded text holds it); the
    // rest of the text keeps its spelling.
    static QString replaced(const QString& text, const QRegularExpression& pattern, const QString& templ);

private:
    // A stretch whose folded form differs in length from the original.
    struct Changed {
        int foldedStart;
        int foldedEnd;
        int originalStart;
        int originalEnd;
    };
    int originalStart(int folded) const;
    int originalEnd(int folded) const;

    QString m_folded;
    QList<Changed> m_changed; // in text order
};
