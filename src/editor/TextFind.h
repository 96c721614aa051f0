#pragma once

#include "text/TextRange.h"

#include <QList>
#include <QString>
#include <QStringView>

// Where the find text stands in a sheet's text, for the editor's find bar: every match, and
// which one the next or previous step goes to from the selection. Plain text, never a
// pattern; the case matters only when asked. A letter matches however its accent is composed,
// and a typed space matches a no-break space (`FoldedText`). Runs when the find text or the
// sheet's text changed while the bar is open, never for a keystroke in the text alone.
namespace TextFind {

// Every place the text holds `needle`, from the start, without overlaps, as ranges of the text
// as it stands; none for an empty needle.
QList<TextRange> matches(const QString& text, const QString& needle, Qt::CaseSensitivity sensitivity);

// The match the next step selects from a selection: the first that starts at or after the
// selection's end, the first one past the last; -1 without matches.
int next(const QList<TextRange>& matches, TextRange selection);
// The match the previous step selects: the last that starts before the selection's start,
// the last one before the first; -1 without matches.
int previous(const QList<TextRange>& matches, TextRange selection);
// The match the incremental search selects as the find text is typed: the first that starts
// at or after `from` (where the search began), wrapping; -1 without matches.
int firstFrom(const QList<TextRange>& matches, int from);
// The index of the match that is exactly `range`, or -1.
int indexOf(const QList<TextRange>& matches, TextRange range);

} // namespace TextFind
