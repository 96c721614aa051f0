#include "assistant/StoryTask.h"

QString StoryTask::id() const
{
    switch (kind) {
    case Kind::continuity:
        return QStringLiteral("c:") + groupPath;
    case Kind::synopses:
        return QStringLiteral("s:") + groupPath;
    case Kind::card:
        break;
    }
    return QStringLiteral("k:") + sheetID.toString(QUuid::WithoutBraces).toUpper();
}

std::optional<StoryTask> StoryTask::fromId(const QString& id)
{
    const QString rest = id.mid(2);
    if (id.startsWith(QLatin1String("c:")))
        return continuity(rest);
    if (id.startsWith(QLatin1String("s:")))
        return synopses(rest);
    if (id.startsWith(QLatin1String("k:"))) {
        const QUuid sheet = QUuid::fromString(rest);
        if (!sheet.isNull() && rest.size() == 36)
            return card(sheet);
    }
    return std::nullopt;
}
