#pragma once

#include "platform/Extras.h"

// The entries of the extras module by name: what the module hands the program, and what the
// tests, which carry the module's code, give Extras::useLookup.
namespace ExtrasEntries {

QFunctionPointer find(const char* name);

} // namespace ExtrasEntries
