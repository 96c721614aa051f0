#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>

// Regular-expression fragments for the name and aliases of a character or place that also
// match the Czech inflected forms of a proper name (Marta, Martou, Martě; Pavel, s Pavlem).
// The mention search, the editor's underlining, the story check and the link graph all join
// them the same way, through `mentionPattern`.
namespace EntityNames {

// The fragments, longest first, each matching the name or one of its inflected stems.
QStringList patterns(const QString& name, const QStringList& aliases);
// One case-sensitive expression that matches any fragment not touching a letter or digit on
// either side; invalid (and matching nothing) when there are no fragments.
QRegularExpression mentionPattern(const QStringList& fragments);

} // namespace EntityNames
