/*
 * Works out how a group looks and writes the picker's choices back. Reading takes the stored
 * appearance first and falls back to defaults that depend on the group's path and lock. Each
 * change reads the whole appearance, alters one half and stores it again, because the store takes
 * icon and colour together and would otherwise lose the other half.
 */
#include "navigation/GroupStyle.h"

#include "library/CanonicalText.h"
#include "library/LibraryStore.h"
#include "navigation/GroupPalette.h"

#include <QTextBoundaryFinder>

namespace GroupStyle {

QString groupIcon(const LibraryStore& library, const QString& groupPath)
{
    if (const std::optional<QString> icon = library.groupAppearance(groupPath).icon)
        return *icon;
    if (CanonicalText::sameText(groupPath, inboxPath))
        return QStringLiteral("tray");
    if (CanonicalText::sameText(groupPath, journalPath))
        return QStringLiteral("book.closed");
    if (library.isLockedGroup(groupPath))
        return QStringLiteral("lock.rectangle.stack");
    return QStringLiteral("folder");
}

std::optional<QColor> groupColor(const LibraryStore& library, const QString& groupPath)
{
    return GroupPalette::color(library.groupAppearance(groupPath).color);
}

void chooseColor(LibraryStore& library, const QString& groupPath, const QString& swatchID)
{
    LibraryStore::GroupAppearance appearance = library.groupAppearance(groupPath);
    // An absent colour equals no id, so the first click on a swatch sets it and a second click on
    // the same one clears it.
    if (appearance.color == swatchID)
        appearance.color.reset();
    else
        appearance.color = swatchID;
    library.setGroupAppearance(groupPath, appearance);
}

void chooseIcon(LibraryStore& library, const QString& groupPath, const QString& icon)
{
    LibraryStore::GroupAppearance appearance = library.groupAppearance(groupPath);
    // "folder" is never stored from here: on the inbox, choosing it brings back "tray", not a
    // folder.
    if (icon == QLatin1String("folder"))
        appearance.icon.reset();
    else
        appearance.icon = icon;
    library.setGroupAppearance(groupPath, appearance);
}

void resetAppearance(LibraryStore& library, const QString& groupPath)
{
    library.setGroupAppearance(groupPath, {});
}

QString chosenSymbol(const LibraryStore& library, const QString& groupPath)
{
    return library.groupAppearance(groupPath).icon.value_or(QStringLiteral("folder"));
}

QString typeCustomEmoji(LibraryStore& library, const QString& groupPath, const QString& text)
{
    if (text.isEmpty())
        return text;
    // The first user-perceived character, so that an emoji with its variation selector or a
    // joined sequence stays whole.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    // The boundary is counted in UTF-16 units: for U+2764 U+FE0F followed by "x" it is 2, so the
    // "x" is dropped.
    const qsizetype end = finder.toNextBoundary();
    const QString first = text.left(end < 0 ? text.size() : end);
    // Text that starts with an ASCII character goes back unchanged and nothing is stored.
    if (!GroupPalette::isEmoji(first))
        return text;
    LibraryStore::GroupAppearance appearance = library.groupAppearance(groupPath);
    appearance.icon = first;
    library.setGroupAppearance(groupPath, appearance);
    return first;
}

} // namespace GroupStyle
