#pragma once

#include "library/LibraryMeta.h"
#include "library/WritingStats.h"

// Makes one record of two that grew apart: the library's metadata or its writing statistics as
// a sync tool left them, the file in place and the conflict copy beside it (the other
// computer's side), or this program's record and a file another program wrote meanwhile.
//
// What each side added is kept. A value changed on one side only (against `base`) is that
// side's; a value both sides set differently goes to the newer side. A removal counts only
// where `base` shows the value was there: without a base nothing is known to be removed, and
// an entry one side lacks is the other side's addition. A removal against a value the other
// side changed stays only when the removing side is the newer one. Counts of words and minutes
// add both sides' growth over the base (without one, the larger count stands, so nothing is
// counted twice).
//
// Pure functions; callers: MetaFile and WritingLog.
namespace RecordMerge {

// Which of the two sides wins where both changed the same value.
enum class Newer { current, other };

LibraryRecords::Meta meta(const LibraryRecords::Meta* base, const LibraryRecords::Meta& current,
                          const LibraryRecords::Meta& other, Newer newer);

WritingStats stats(const WritingStats* base, const WritingStats& current, const WritingStats& other,
                   Newer newer);

} // namespace RecordMerge
