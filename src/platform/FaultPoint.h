#pragma once

// The places where a multi-step file operation of the store touches the disk (a write about
// to replace a file, a rename, a removal) call `reach()`. Nothing happens unless a hook is
// set; the crash tests set one that kills the process at the n-th place reached, so that every
// step of an operation can be cut short in turn. The program never sets it.
namespace FaultPoint {

using Hook = void (*)();

void setHook(Hook hook);
void reach();

} // namespace FaultPoint
