#pragma once

#include <QString>

// The places where a multi-step file operation of the store touches the disk (a write about
// to replace a file, a rename, a removal) call `reach()`. Nothing happens unless a hook is
// set; the crash tests set one that kills the process at the n-th place reached, so that every
// step of an operation can be cut short in turn. The program never sets it.
//
// The atomic writes also ask `refusal(path)` just before the new file replaces the old one: a
// test can make the disk refuse a chosen file there, as an immutable file, a quota or a sync
// tool holding it would, without needing a file system that does so.
namespace FaultPoint {

using Hook = void (*)();

void setHook(Hook hook);
void reach();

// Answers the system error number (errno) with which the replacement of the file at the path
// fails, or 0 to let it happen.
using Refusal = int (*)(const QString& path);

void setRefusal(Refusal refusal);
int refusal(const QString& path);

} // namespace FaultPoint
