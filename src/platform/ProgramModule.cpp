/*
 * Finds a function in a module file by trying the candidate paths in order until one yields the
 * symbol.
 */
#include "platform/ProgramModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace ProgramModule {

QStringList paths(const QString& name)
{
    const QDir programDir(QCoreApplication::applicationDirPath());
    return {programDir.filePath(name),
            QDir::cleanPath(programDir.filePath(QStringLiteral(VELLORA_MODULE_DIR_FROM_BIN "/") + name))};
}

QFunctionPointer resolve(const QString& path, const char* symbol, QString* error)
{
    QLibrary module(path);
    // `module` is a local object, but the function pointer outlives it, so the library must stay
    // mapped.
    module.setLoadHints(QLibrary::PreventUnloadHint);
    const QFunctionPointer found = module.resolve(symbol);
    if (!found && error)
        *error = module.errorString();
    return found;
}

QFunctionPointer find(const QString& name, const char* symbol, QString* error)
{
    // Unlike in `resolve`, `error` must not be null here.
    error->clear();
    for (const QString& path : paths(name)) {
        if (!QFileInfo::exists(path))
            continue;
        // A file that exists but fails to load does not end the search; its reason stays in
        // `error` unless a later path succeeds or fails with its own.
        if (const QFunctionPointer found = resolve(path, symbol, error)) {
            error->clear();
            return found;
        }
    }
    return nullptr;
}

} // namespace ProgramModule
