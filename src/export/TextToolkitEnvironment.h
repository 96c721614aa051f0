#pragma once

#include <QString>

// Connects the text toolkit to the running program: the interface language and "exportNBSP"
// from the settings, the program's clock, the comment signature from the settings or the
// account's full name, and the current export style's style sheet. Called once at start-up by
// the program, the tests and the benchmarks, before any text is rendered.
namespace TextToolkitEnvironment {

void install();

} // namespace TextToolkitEnvironment
