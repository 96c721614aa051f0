#pragma once

#include <QString>
#include <QtGlobal>

// The libraries that only a few features need live in one module of the program,
// "vellora-extras.so" (see ProgramModule): Poppler (research PDFs), qpdf (the boxes of the
// print-ready PDF), espeak-ng (reading aloud), Qt Multimedia (sounds), Qt Charts (the
// statistics' charts) and QtKeychain (the secret store). Neither the program nor the
// benchmarks link them. Each of those features keeps a small interface of its own, which the
// module implements, and asks for the module's entry of that interface by name the first time
// it needs it; the module is loaded then, once, and the entry is a plain function.
namespace Extras {

// The entry `name`, loading the module on the first call. None when the module is missing,
// cannot be loaded or lacks the entry; `reason` then says why, as a clause for the end of the
// feature's own sentence ("chybí modul vellora-extras.so"). Any thread.
QFunctionPointer find(const char* name, QString* reason = nullptr);

template <class Function> Function entry(const char* name, QString* reason = nullptr)
{
    return reinterpret_cast<Function>(find(name, reason));
}

// How the module hands out its entries by name; the one symbol it exports is one of these.
using Lookup = QFunctionPointer (*)(const char* name);
inline constexpr char lookupSymbol[] = "velloraExtrasEntry";

// A program that carries the module's code itself (the tests) gives its lookup instead of
// loading the module; none stands for a missing module.
void useLookup(Lookup lookup);
// Loads the module at `path` and takes the entries from it from then on; the loader's error
// when it cannot.
QString useModule(const QString& path);

} // namespace Extras
