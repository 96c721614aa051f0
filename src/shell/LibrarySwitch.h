#pragma once

#include <QString>

// Whether a folder the user picked for the library may take its place, and the texts that go
// with the choice. Both paths are compared with symbolic links resolved, so the current
// folder reached through a link counts as the same folder.
namespace LibrarySwitch {

enum class Verdict {
    Same,   // the current library folder: nothing to do
    Inside, // a folder inside the library, at any depth: refused
    Ask,    // anywhere else: ask whether to move the library or only switch
};

Verdict judge(const QString& root, const QString& target);

// The refusal for a folder inside the library.
QString insideMessage();
// The question and its explanation for the alert that asks.
QString question();
QString explanation(const QString& target);

} // namespace LibrarySwitch
