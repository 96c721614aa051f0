#include "system/WidgetBridge.h"

#include "platform/TextFile.h"
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

namespace {

QByteArray encodeSnapshot(const WritingStats& stats, const QString& updated)
{
    const QDate today = Clock::now().toLocalTime().date();
    QJsonObject days;
    for (int k = 0; k < WidgetBridge::windowDays; ++k) {
        const QString key = WritingStats::dayKey(today.addDays(-k));
        const auto entry = stats.days.constFind(key);
        if (entry != stats.days.constEnd())
            days.insert(key, std::max<qint64>(*entry, 0));
    }
    // QJsonObject keeps its keys sorted, which the file promises at every level.
    QJsonObject snapshot{{QLatin1String("days"), days}, {QLatin1String("updated"), updated}};
    if (stats.dailyGoal)
        snapshot.insert(QLatin1String("dailyGoal"), *stats.dailyGoal);
    return QJsonDocument(snapshot).toJson(QJsonDocument::Compact);
}

} // namespace

WidgetBridge::WidgetBridge(QString filePath)
    : m_filePath(std::move(filePath)), m_work([this] { write(m_pending); })
{
}

QString WidgetBridge::defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/widget.json");
}

void WidgetBridge::post(const WritingStats& stats)
{
    m_pending = stats;
    m_work.start(delayMs);
}

void WidgetBridge::write(const WritingStats& stats)
{
    // The probe leaves out the time of writing, so only a change of the counts or the goal
    // rewrites the file and wakes the widget.
    const QByteArray probe = encodeSnapshot(stats, QStringLiteral("0001-01-01T00:00:00Z"));
    if (probe == m_lastWritten)
        return;
    // Set before trying, so a failing write is not retried until the content changes.
    m_lastWritten = probe;

    QDir().mkpath(QFileInfo(m_filePath).absolutePath());
    const QString updated = Clock::now().toUTC().toString(Qt::ISODate);
    TextFile::writeAtomically(m_filePath, encodeSnapshot(stats, updated));
}
