#include "library/WritingLog.h"

#include "system/WidgetBridge.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

const QString fileName = QStringLiteral("statistiky.json");

qint64 wholeMinutes(const QDateTime& moment)
{
    const qint64 ms = moment.toMSecsSinceEpoch();
    return ms >= 0 ? ms / 60000 : -((-ms + 59999) / 60000);
}

int hourOf(const QDateTime& moment)
{
    return moment.toLocalTime().time().hour();
}

void addAtHour(std::optional<QList<qint64>>& hours, int hour, qint64 amount)
{
    QList<qint64> list = hours.value_or(QList<qint64>());
    // A hand-edited file may hold a shorter list; the hour must still have its slot.
    if (list.size() < WritingStats::hoursPerDay)
        list.resize(WritingStats::hoursPerDay, 0);
    list[hour] += amount;
    hours = list;
}

// "statistiky-poskozeny-20260301-120000.json", numbered when that name is taken.
QString freeDamagedName(const QDir& folder)
{
    const QString stamp = Clock::now().toLocalTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString base = QStringLiteral("statistiky-poskozeny-") + stamp;
    QString name = base + QStringLiteral(".json");
    for (int n = 2; folder.exists(name); ++n)
        name = base + QLatin1Char('-') + QString::number(n) + QStringLiteral(".json");
    return name;
}

} // namespace

WritingLog::WritingLog(WidgetBridge* bridge, QObject* parent) : QObject(parent), m_bridge(bridge) {}

QString WritingLog::filePath() const
{
    return m_root + QStringLiteral("/.vellora/") + fileName;
}

void WritingLog::load(const QString& libraryRoot)
{
    m_root = libraryRoot;
    m_damagedOnDisk = false;
    m_damageReported = false;
    std::optional<WritingStats> stats;
    QFile file(filePath());
    if (file.exists()) {
        if (file.open(QIODevice::ReadOnly))
            stats = WritingStats::fromJson(file.readAll());
        m_damagedOnDisk = !stats.has_value();
    }
    assign(stats.value_or(WritingStats()).repaired());
    handToWidget();
}

void WritingLog::noteWritingMinute(const QDateTime& moment)
{
    const qint64 minute = wholeMinutes(moment);
    if (minute == m_lastWritingMinute)
        return;
    m_lastWritingMinute = minute;
    WritingStats stats = m_writing;
    QMap<QString, qint64> minutes = stats.minutes.value_or(QMap<QString, qint64>());
    minutes[WritingStats::dayKey(moment)] += 1;
    stats.minutes = minutes;
    addAtHour(stats.hourMinutes, hourOf(moment), 1);
    assign(stats);
    save();
}

void WritingLog::recordWords(qint64 delta, const QDateTime& moment)
{
    if (delta == 0)
        return;
    m_sessionWords += delta;
    emit sessionWordsChanged();
    WritingStats stats = m_writing;
    stats.days[WritingStats::dayKey(moment)] += delta;
    // Deleting text lowers the day but says nothing about when the author wrote.
    if (delta > 0)
        addAtHour(stats.hourWords, hourOf(moment), delta);
    assign(stats);
    save();
}

void WritingLog::recordSprint(qint64 minutes, qint64 words)
{
    WritingStats stats = m_writing;
    QList<SprintRecord> sprints = stats.sprints.value_or(QList<SprintRecord>());
    sprints.append(SprintRecord{Clock::now(), minutes, words});
    if (sprints.size() > WritingStats::maxSprints)
        sprints.remove(0, sprints.size() - WritingStats::maxSprints);
    stats.sprints = sprints;
    assign(stats);
    save();
}

void WritingLog::setDailyGoal(std::optional<qint64> goal)
{
    WritingStats stats = m_writing;
    stats.dailyGoal = goal ? std::optional<qint64>(std::max<qint64>(*goal, 1)) : std::nullopt;
    assign(stats);
    save();
}

void WritingLog::assign(const WritingStats& stats)
{
    if (stats == m_writing)
        return;
    m_writing = stats;
    emit writingChanged();
}

void WritingLog::save()
{
    // Bookkeeping: a failed write leaves memory as the master copy for the next save.
    if (!m_root.isEmpty() && setDamagedFileAside()) {
        QSaveFile file(filePath());
        if (file.open(QIODevice::WriteOnly)) {
            file.write(m_writing.toJson());
            file.commit();
        }
    }
    handToWidget();
}

bool WritingLog::setDamagedFileAside()
{
    if (!m_damagedOnDisk)
        return true;
    const QDir folder(QFileInfo(filePath()).absolutePath());
    // Gone by other hands: nothing left to keep.
    if (!QFile::exists(filePath())) {
        m_damagedOnDisk = false;
        return true;
    }
    const QString asideName = freeDamagedName(folder);
    QFile damaged(filePath());
    if (damaged.rename(folder.filePath(asideName))) {
        m_damagedOnDisk = false;
        if (!m_damageReported) {
            m_damageReported = true;
            emit errorOccurred(tr("Soubor statistik psaní „.vellora/%1“ byl poškozený. Je uschovaný jako "
                                  "„.vellora/%2“ a statistiky se od teď ukládají znovu.")
                                   .arg(fileName, asideName));
        }
        return true;
    }
    if (!m_damageReported) {
        m_damageReported = true;
        emit errorOccurred(tr("Poškozený soubor statistik psaní „.vellora/%1“ nelze uschovat stranou "
                              "(%2), proto se statistiky do něj neukládají.")
                               .arg(fileName, damaged.errorString()));
    }
    return false;
}

void WritingLog::handToWidget()
{
    if (m_bridge)
        m_bridge->post(m_writing);
    else
        WidgetBridge::schedule(m_writing);
}
