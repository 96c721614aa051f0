#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// A module of the program: a shared object with the code of what only some features need,
// loaded with QLibrary the first time one of them asks, so that a start that needs none of it
// never maps its libraries. The program looks for a module beside itself (a build tree), else
// where the package installs it (<bindir>/../<libdir>/vellora/).
namespace ProgramModule {

// Where the module file `name` is looked for, in that order.
QStringList paths(const QString& name);

// Loads the module at `path` for the rest of the run (what it makes may live until the program
// ends) and resolves `symbol`; none when it cannot, and `error` then holds the loader's reason.
QFunctionPointer resolve(const QString& path, const char* symbol, QString* error);

// `symbol` of the first module file `name` that is found and loads, in the order of `paths`;
// none when none does. `error` is then empty when no file was found, else the loader's reason
// for the last one that was.
QFunctionPointer find(const QString& name, const char* symbol, QString* error);

} // namespace ProgramModule
