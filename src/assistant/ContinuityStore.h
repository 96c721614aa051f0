#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "assistant/StoryCheck.h"

// The continuity findings kept in the library, `.vellora/navaznost.json`: one JSON object
// keyed by group path, each entry {"date": seconds since 2001-01-01, "issues": […]}.
//
// Each entry stands on its own: one that cannot be read is skipped on reading and written
// back untouched, so a damaged entry never costs the other groups their findings. A file that
// is not a JSON object at all is kept aside under another name before a new one is written.
namespace ContinuityStore {

struct Entry {
    QDateTime date;
    QList<StoryCheck::Issue> issues;
};

QString path(const QString& libraryRoot);
// The group's entry; none when there is none or it cannot be read.
std::optional<Entry> load(const QString& libraryRoot, const QString& groupPath);
// Replaces the group's entry, keeping every other one as it stands. Returns the failure's
// description, or nothing on success.
std::optional<QString> save(const QString& libraryRoot, const QString& groupPath, const Entry& entry);

} // namespace ContinuityStore
