/*
 * Sorts a navigation by scheme first and by the current page second, so a web address never loads
 * inside the preview, clicked or not.
 */
#include "webengine/PreviewNavigation.h"

namespace PreviewNavigation {

Decision decide(const QUrl& target, bool linkClicked, const QUrl& page)
{
    const QString scheme = target.scheme();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
        scheme == QLatin1String("mailto"))
        return linkClicked ? Decision::openExternally : Decision::refuse;
    // Fragments are dropped on both sides, so a jump to a heading counts as the page.
    if (page.isValid() && !page.isEmpty() &&
        target.adjusted(QUrl::RemoveFragment) == page.adjusted(QUrl::RemoveFragment))
        return Decision::allow;
    return Decision::refuse;
}

} // namespace PreviewNavigation
