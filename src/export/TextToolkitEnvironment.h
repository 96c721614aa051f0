#pragma once

#include <QString>
#include <functional>

// Connects the text toolkit to the running program: the interface language and "exportNBSP"
// from the settings, the program's clock, the comment signature from the settings or the
// account's full name, the current export style's style sheet, and the dictionaries the
// caller hands in (the spell checker's, which lives above this layer). Called once at start-up
// by the program, the tests and the benchmarks, before any text is rendered.
namespace TextToolkitEnvironment {

void install(std::function<bool(const QString& word, const QString& language)> dictionaries = {});

} // namespace TextToolkitEnvironment
