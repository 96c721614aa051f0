#pragma once

#include <QString>

// The mark in the user's settings that a library switch with merge has gone past the point of
// no return: the settings name the target, and the merge recorded in the target's journal
// under this id is to be finished. A merge whose mark is missing never began to move anything
// (the mark comes before the first move; only copies under hidden names may lie in the target),
// so when its target opens later, with the user at work in the old library meanwhile, the
// record and those copies are dropped and nothing is moved. Every opening
// of a library clears the mark once its journal has been dealt with.
namespace SwitchCommit {

// Sets the mark and the settings' library path to `target`.
void commit(const QString& journalId, const QString& target);
bool isCommitted(const QString& journalId);
void clear();

} // namespace SwitchCommit
