// The one symbol the module shows the program: everything else in it is hidden.
#include "extras/ExtrasEntries.h"

extern "C" __attribute__((visibility("default"))) QFunctionPointer velloraExtrasEntry(const char* name)
{
    return ExtrasEntries::find(name);
}
