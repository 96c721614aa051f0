#pragma once

#include <QString>
#include <QUrl>
#include <optional>

// Where the program learns of new versions: the address compiled in, empty by default.
namespace UpdateFeed {

// The configured address as a feed: only a valid https address with a host.
std::optional<QUrl> from(const QString& configured);
// Whether the program was built with a usable feed; without one there is nothing to check.
bool isBuiltIn();

} // namespace UpdateFeed
