/*
 * Holds the fixed tables from which a group's colour and icon are chosen, and two lookups over
 * them. Each table is built on its first call and then shared by reference for the life of the
 * program. Callers store only ids and icon texts, so an entry can be recoloured here without
 * touching stored data, while changing an id makes appearances stored under the old one resolve to
 * no colour.
 */
#include "navigation/GroupPalette.h"

#include <QCoreApplication>

namespace GroupPalette {

namespace {

QColor rgb(double red, double green, double blue)
{
    return QColor::fromRgbF(float(red), float(green), float(blue));
}

QString tr(const char* text)
{
    return QCoreApplication::translate("GroupPalette", text);
}

} // namespace

const QList<Swatch>& colors()
{
    // The names are translated once, when the list is first built: a translator installed later
    // does not change them. The ids stay outside translation because color() compares them
    // exactly.
    static const QList<Swatch> swatches = {
        {QStringLiteral("cervena"), tr("Červená"), rgb(0.89, 0.33, 0.31)},
        {QStringLiteral("oranzova"), tr("Oranžová"), rgb(0.93, 0.52, 0.27)},
        {QStringLiteral("zluta"), tr("Žlutá"), rgb(0.91, 0.70, 0.20)},
        {QStringLiteral("zelena"), tr("Zelená"), rgb(0.36, 0.66, 0.40)},
        {QStringLiteral("mata"), tr("Mátová"), rgb(0.27, 0.67, 0.62)},
        {QStringLiteral("modra"), tr("Modrá"), rgb(0.27, 0.53, 0.86)},
        {QStringLiteral("indigo"), tr("Indigo"), rgb(0.42, 0.40, 0.82)},
        {QStringLiteral("fialova"), tr("Fialová"), rgb(0.65, 0.40, 0.78)},
        {QStringLiteral("ruzova"), tr("Růžová"), rgb(0.88, 0.40, 0.60)},
        {QStringLiteral("hneda"), tr("Hnědá"), rgb(0.62, 0.47, 0.34)},
        {QStringLiteral("seda"), tr("Šedá"), rgb(0.55, 0.56, 0.58)},
    };
    return swatches;
}

const QStringList& icons()
{
    static const QStringList names = {
        "folder",
        "book.closed",
        "books.vertical",
        "text.book.closed",
        "doc.text",
        "doc.richtext",
        "newspaper",
        "text.quote",
        "quote.bubble",
        "bubble.left.and.text.bubble.right",
        "lightbulb",
        "sparkles",
        "pencil.and.scribble",
        "theatermasks",
        "person.2",
        "heart",
        "star",
        "bookmark",
        "flag",
        "tag",
        "graduationcap",
        "briefcase",
        "house",
        "leaf",
        "globe.europe.africa",
        "map",
        "airplane",
        "camera",
        "music.note",
        "film",
        "calendar",
        "clock",
        "archivebox",
        "tray.full",
        "envelope",
        "moon.stars",
    };
    return names;
}

const QStringList& emoji()
{
    // Some entries are two code points, a base character and U+FE0F, which asks for the coloured
    // emoji form. Both belong to the icon text, so comparing a stored icon with a cell needs the
    // whole string.
    static const QStringList list = {
        QString::fromUtf8("\U0001F4D6"),       QString::fromUtf8("\u270D\uFE0F"),
        QString::fromUtf8("\U0001F4DD"),       QString::fromUtf8("\U0001F4A1"),
        QString::fromUtf8("\U0001F319"),       QString::fromUtf8("\U0001F33F"),
        QString::fromUtf8("\u2764\uFE0F"),     QString::fromUtf8("\U0001F3AD"),
        QString::fromUtf8("\U0001F5FA\uFE0F"), QString::fromUtf8("\U0001F4F0"),
        QString::fromUtf8("\U0001F393"),       QString::fromUtf8("\U0001F3E1"),
        QString::fromUtf8("\u2708\uFE0F"),     QString::fromUtf8("\U0001F3B5"),
        QString::fromUtf8("\U0001F4F7"),       QString::fromUtf8("\u2B50\uFE0F"),
        QString::fromUtf8("\U0001F525"),       QString::fromUtf8("\u2615\uFE0F"),
    };
    return list;
}

std::optional<QColor> color(const std::optional<QString>& id)
{
    if (!id)
        return std::nullopt;
    for (const Swatch& swatch : colors()) {
        if (swatch.id == *id)
            return swatch.color;
    }
    return std::nullopt;
}

bool isEmoji(const QString& icon)
{
    // One UTF-16 unit from 0x80 up is enough. U+1F4D6 is held as the surrogates 0xD83D and 0xDCD6,
    // which both pass, while "book.closed" has none. An accented letter also counts, and an empty
    // string does not.
    for (const QChar c : icon) {
        if (c.unicode() >= 0x80)
            return true;
    }
    return false;
}

} // namespace GroupPalette
