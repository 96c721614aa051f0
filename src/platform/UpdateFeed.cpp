#include "platform/UpdateFeed.h"

namespace UpdateFeed {

std::optional<QUrl> from(const QString& configured)
{
    const QUrl url(configured, QUrl::StrictMode);
    // Over plain http anyone on the way could announce a "new version" pointing anywhere.
    if (configured.isEmpty() || !url.isValid() || url.scheme() != QLatin1String("https") ||
        url.host().isEmpty())
        return std::nullopt;
    return url;
}

bool isBuiltIn()
{
    return from(QStringLiteral(VELLORA_UPDATE_URL)).has_value();
}

} // namespace UpdateFeed
