#pragma once

#include <QString>
#include <optional>

class LibrarySheet;

// What the editor toolbar's word-count pill shows of a sheet: its words and characters, and its
// goal ring's value when the sheet has a goal.
namespace WordCountPillText {

// "1 234 slov"
QString words(int words);
// "5 678 zn."
QString chars(int chars);
// The measured count over the target (a target below 1 counts as 1), not limited to 1; none
// without a goal.
std::optional<double> ringValue(const LibrarySheet& sheet);

} // namespace WordCountPillText
