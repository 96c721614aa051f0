#include "library/SwitchCommit.h"

#include "platform/Settings.h"

namespace {

const QString markKey = QStringLiteral("libraryMerge");

} // namespace

namespace SwitchCommit {

void commit(const QString& journalId, const QString& target)
{
    // The mark first: killed in between, the old library opens and clears it.
    Settings& settings = Settings::instance();
    settings.setValue(markKey, journalId);
    settings.setValue(QStringLiteral("libraryPath"), target);
}

bool isCommitted(const QString& journalId)
{
    return !journalId.isEmpty() && Settings::instance().stringValue(markKey) == journalId;
}

void clear()
{
    Settings::instance().remove(markKey);
}

} // namespace SwitchCommit
