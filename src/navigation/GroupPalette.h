#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The fixed choices of a group's appearance: eleven colours, 36 symbols and 18 emoji. Stored
// appearances name a colour by its id and an icon by its symbol name or emoji text.
namespace GroupPalette {

struct Swatch {
    QString id;
    QString name;
    QColor color;
};

const QList<Swatch>& colors();
const QStringList& icons();
const QStringList& emoji();

// Nothing for an absent or unknown id; callers choose their own fallback.
std::optional<QColor> color(const std::optional<QString>& id);

// Any character outside ASCII makes an icon text drawn as text rather than as a symbol.
bool isEmoji(const QString& icon);

} // namespace GroupPalette
