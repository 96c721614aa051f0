/*
 * Hands out entry functions by name through one lookup, which is either loaded from the module on
 * the first request or set beforehand. The lookup, the tried flag and the error text change
 * together under one mutex. After a failed load, later requests get the remembered reason.
 */
#include "platform/Extras.h"

#include "platform/ProgramModule.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>

namespace Extras {

namespace {

QMutex& mutex()
{
    static QMutex shared;
    return shared;
}

// Loading is tried once: a missing module stays missing for the rest of the run.
Lookup lookup = nullptr;
bool tried = false;
QString loadError;

QString moduleName()
{
    return QStringLiteral(VELLORA_EXTRAS_MODULE);
}

QString missing()
{
    return QCoreApplication::translate("Extras", "chybí modul %1").arg(moduleName());
}

// The caller holds the mutex, which is not recursive, so nothing here may lock it again.
void load()
{
    tried = true;
    QString error;
    lookup = reinterpret_cast<Lookup>(ProgramModule::find(moduleName(), lookupSymbol, &error));
    if (lookup)
        loadError.clear();
    else if (error.isEmpty())
        loadError = missing();
    else
        loadError = QCoreApplication::translate("Extras", "modul %1 nelze načíst (%2)").arg(moduleName(), error);
}

} // namespace

QFunctionPointer find(const char* name, QString* reason)
{
    QMutexLocker locked(&mutex());
    if (!tried)
        load();
    if (!lookup) {
        if (reason)
            *reason = loadError;
        return nullptr;
    }
    const QFunctionPointer found = lookup(name);
    if (!found && reason) {
        *reason =
            QCoreApplication::translate("Extras", "modul %1 nepatří k této verzi programu").arg(moduleName());
    }
    return found;
}

void useLookup(Lookup given)
{
    QMutexLocker locked(&mutex());
    lookup = given;
    // Keeps find() from loading the module over the given lookup, even a null one.
    tried = true;
    loadError = given ? QString() : missing();
}

QString useModule(const QString& path)
{
    QString error;
    const auto found = reinterpret_cast<Lookup>(ProgramModule::resolve(path, lookupSymbol, &error));
    if (!found)
        return error;
    // useLookup() takes the mutex itself. A failed resolve has already returned, leaving the
    // earlier lookup in place.
    useLookup(found);
    return QString();
}

} // namespace Extras
