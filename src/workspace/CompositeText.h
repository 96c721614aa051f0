#pragma once

#include "editor/SmartTyping.h"

#include <QList>
#include <QString>
#include <QStringList>

// The text format of continuous reading: the texts of a group's sheets joined by a line that
// holds one private-use character alone. The editor core refuses edits that would touch that
// line, so the joined text can always be cut back into the sheets it came from.
namespace CompositeText {

inline constexpr QChar separatorChar = SmartTyping::separatorChar;
// "\n", U+E000, "\n": three UTF-16 units between two parts.
inline const QString joiner = QStringLiteral("\n\uE000\n");
inline constexpr qsizetype joinerLength = 3;

// The parts with the joiner between each two; nothing before the first or after the last.
QString join(const QStringList& parts);
// Cut at every joiner: k joiners give k + 1 pieces, empty ones included.
QStringList split(const QString& text);
// Where each part begins in the joined text.
QList<qsizetype> offsets(const QStringList& parts);
// A text holding the separator character cannot take part: cut back, it would fall apart.
bool holdsSeparator(const QString& text);

} // namespace CompositeText
