/*
 * Holds the one set of callbacks the text functions share, filling empty ones with defaults on
 * installation, so that readers can call each without testing it.
 */
#include "text/TextEnvironment.h"

namespace TextTools {

namespace {

Environment& installed()
{
    static Environment slot;
    return slot;
}

} // namespace

void installEnvironment(Environment environment)
{
    if (!environment.language)
        environment.language = [] { return QStringLiteral("cs"); };
    if (!environment.now)
        environment.now = [] { return QDateTime::currentDateTime(); };
    if (!environment.noBreakSpaces)
        environment.noBreakSpaces = [] { return true; };
    if (!environment.commentSignature)
        environment.commentSignature = [] { return std::optional<QString>(); };
    if (!environment.accountFullName)
        environment.accountFullName = [] { return QString(); };
    if (!environment.styleSheet)
        environment.styleSheet = [] { return QString(); };
    if (!environment.dictionaryAccepts)
        environment.dictionaryAccepts = [](const QString&, const QString&) { return false; };
    // Assigns into the same slot, so references handed out earlier stay valid but see the new
    // callbacks.
    installed() = std::move(environment);
}

const Environment& environment()
{
    Environment& current = installed();
    // An empty `language` means nothing was installed yet; `current` refers to the slot itself, so
    // it sees the defaults stored here.
    if (!current.language)
        installEnvironment({});
    return current;
}

} // namespace TextTools
