#include "library/VersionFolder.h"

#include "library/CanonicalText.h"
#include "library/InsideLibrary.h"
#include "lock/SheetCrypto.h"
#include "platform/LocalizedOrder.h"
#include "platform/TextFile.h"
#include "text/TextTools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>

namespace {

const QString stampFormat = QStringLiteral("yyyy-MM-dd'T'HH-mm-ss");
constexpr int stampLength = 19;
const QString namesFileName = QStringLiteral("nazvy.json");
const QString versionSuffix = QStringLiteral(".md");

// 1 for "<stamp>.md", n for "<stamp>-n.md", 0 for any other name of a stamp.
int stampNumber(const QString& fileName)
{
    static const QRegularExpression numbered(QStringLiteral(R"(^-([0-9]{1,9})\.md$)"));
    const QString rest = fileName.mid(stampLength);
    if (rest == versionSuffix)
        return 1;
    const QRegularExpressionMatch m = numbered.match(rest);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

using CanonicalText::sameText;

} // namespace

QString SheetVersion::fileName() const
{
    return QFileInfo(url).fileName();
}

VersionFolder::VersionFolder(QString folder, QTimeZone zone, QString libraryRoot)
    : m_folder(std::move(folder)), m_zone(std::move(zone)), m_root(std::move(libraryRoot))
{
}

QString VersionFolder::stamp(const QDateTime& moment) const
{
    return QLocale::c().toString(moment.toTimeZone(m_zone), stampFormat);
}

std::optional<QDateTime> VersionFolder::parseStamp(const QString& text) const
{
    if (text.size() != stampLength)
        return std::nullopt;
    // Day and time apart: a local time is only checked against the zone below.
    const QDate day = QLocale::c().toDate(text.left(10), QStringLiteral("yyyy-MM-dd"));
    const QTime time = QLocale::c().toTime(text.mid(11), QStringLiteral("HH-mm-ss"));
    if (!day.isValid() || !time.isValid() || text.at(10) != QLatin1Char('T'))
        return std::nullopt;
    QDateTime date(day, time, m_zone);
    if (!date.isValid()) {
        // A local time that the change to summer time skipped (a file synced from a machine
        // in another zone): read it an hour later rather than lose the version.
        date = QDateTime(day, time.addSecs(3600), m_zone);
    }
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QList<SheetVersion> VersionFolder::list() const
{
    QDir dir(m_folder);
    if (!dir.exists())
        return {};
    const QMap<QString, QString> named = names();
    QList<SheetVersion> versions;
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Hidden, QDir::Unsorted);
    for (const QFileInfo& entry : entries) {
        const QString fileName = entry.fileName();
        if (!fileName.endsWith(versionSuffix) || fileName.size() <= versionSuffix.size())
            continue;
        // The extension is what follows the last dot: "a.md.md" counts, "a.MD" does not.
        const QString base = fileName.chopped(versionSuffix.size());
        const std::optional<QDateTime> date = parseStamp(base.left(stampLength));
        if (!date)
            continue;
        const auto name = named.constFind(fileName);
        versions.append(SheetVersion{entry.absoluteFilePath(), *date,
                                     name != named.constEnd() ? std::optional(*name) : std::nullopt});
    }
    // Versions of one second by their number: a collating order alone would put the
    // unnumbered first version above "-2" (it reads ".md" against "-2.md").
    std::stable_sort(versions.begin(), versions.end(), [](const SheetVersion& a, const SheetVersion& b) {
        if (a.date != b.date)
            return a.date > b.date;
        const int na = stampNumber(a.fileName());
        const int nb = stampNumber(b.fileName());
        if (na != nb)
            return na > nb;
        return LocalizedOrder::compare(a.fileName(), b.fileName()) > 0;
    });
    return versions;
}

QString VersionFolder::read(const SheetVersion& version, const LockKey* key)
{
    const QString text = TextFile::readUtf8(version.url).value_or(QString());
    if (!SheetCrypto::isLocked(text))
        return TextTools::normalizeLineEndings(text);
    if (!key)
        return {};
    return TextTools::normalizeLineEndings(SheetCrypto::open(text, *key).value_or(QString()));
}

QString VersionFolder::freeName(const QString& stamp) const
{
    // One past the highest number of the stamp, not the first gap: a version is always the
    // newest of its second, also after an older one of that second was removed.
    int highest = 0;
    const QStringList taken =
        QDir(m_folder).entryList({stamp + QLatin1Char('*')}, QDir::AllEntries | QDir::Hidden | QDir::System);
    for (const QString& name : taken)
        highest = std::max(highest, stampNumber(name));
    for (int n = highest + 1;; ++n) {
        const QString name =
            n == 1 ? stamp + versionSuffix : stamp + QLatin1Char('-') + QString::number(n) + versionSuffix;
        if (!QFileInfo::exists(QDir(m_folder).filePath(name)))
            return name;
    }
}

VersionFolder::Added VersionFolder::add(const QString& plain, const QString& stored, const QDateTime& now,
                                        const LockKey* key) const
{
    const QList<SheetVersion> before = list();
    if (!before.isEmpty() && sameText(read(before.first(), key), plain))
        return Added::SameAsNewest;
    const QString path = QDir(m_folder).filePath(freeName(stamp(now)));
    if (InsideLibrary::writeFile(m_root, path, stored.toUtf8()))
        return Added::Failed;
    prune(before);
    return Added::New;
}

void VersionFolder::prune(const QList<SheetVersion>& before) const
{
    int unnamed = 0;
    for (const SheetVersion& version : before) {
        if (version.name)
            continue;
        // The new version is the hundredth kept.
        if (++unnamed >= keptUnnamed)
            QFile::remove(version.url);
    }
}

QMap<QString, QString> VersionFolder::names() const
{
    QFile file(QDir(m_folder).filePath(namesFileName));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    if (!document.isObject())
        return {};
    QMap<QString, QString> result;
    const QJsonObject object = document.object();
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        // A value that is no string makes the file unreadable, as a strict decoder would.
        if (!it.value().isString())
            return {};
        result.insert(it.key(), it.value().toString());
    }
    return result;
}

std::optional<QString> VersionFolder::setName(const QString& versionFileName,
                                              const std::optional<QString>& name) const
{
    QMap<QString, QString> all = names();
    const QString trimmed = name ? name->trimmed() : QString();
    if (trimmed.isEmpty())
        all.remove(versionFileName);
    else
        all.insert(versionFileName, trimmed);
    QJsonObject object;
    for (auto it = all.constBegin(); it != all.constEnd(); ++it)
        object.insert(it.key(), it.value());
    return InsideLibrary::writeFile(m_root, QDir(m_folder).filePath(namesFileName),
                                    QJsonDocument(object).toJson(QJsonDocument::Indented));
}
