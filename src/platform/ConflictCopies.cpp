/*
 * Recognises conflict marks in file names, lists the copies beside a file and works out their
 * names after a rename. parseOnce takes one mark off a name, and parse repeats that to reach the
 * first original. copiesOf runs parse over the folder and keeps the names that lead back to the
 * given file; nameFor moves the mark into the new name and runs parse again to check the result.
 */
#include "platform/ConflictCopies.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace ConflictCopies {

namespace {

constexpr auto options = QRegularExpression::UseUnicodePropertiesOption;

std::optional<Copy> parseOnce(const QString& name)
{
    // Captures: 1 = name before the marker, 2 = device, 3 = date, 4 = extension with its dot.
    static const QRegularExpression syncthing(
        QStringLiteral(R"(^(.+)\.sync-conflict-(?:(\d{8}-\d{6})(?:-([A-Za-z0-9]+))?)(\..*)?$)"), options);
    static const QRegularExpression nextcloud(
        QStringLiteral(R"(^(.+) \(conflicted copy (?:([^()]+) )?(\d{4}-\d{2}-\d{2} \d{6})\)(\..*)?$)"),
        options);
    static const QRegularExpression dropbox(
        QStringLiteral(
            R"(^(.+) \((?:(.+)['’]s )?conflicted copy (\d{4}-\d{2}-\d{2})(?: \(\d+\))?\)(\..*)?$)"),
        options);
    static const QRegularExpression unison(
        QStringLiteral(R"(^(.+) \(conflict(?: #\d+)?_on_(\d{4}-\d{2}-\d{2})(?:_was_deleted)?\)(\..*)?$)"),
        options);

    // Every tool's mark holds this word; the scan asks about every file of the library.
    if (!name.contains(QLatin1String("conflict")))
        return std::nullopt;
    Copy copy;
    copy.fileName = name;
    QRegularExpressionMatch m = syncthing.match(name);
    if (m.hasMatch()) {
        copy.tool = Tool::Syncthing;
        // In this pattern capture 2 is the date and 3 the device; an absent device or extension
        // gives an empty string. Alfa.sync-conflict-…-ABC.md gives the original Alfa.md and the
        // device ABC.
        copy.originalName = m.captured(1) + m.captured(4);
        copy.device = m.captured(3);
        copy.date = QDateTime::fromString(m.captured(2), QStringLiteral("yyyyMMdd-HHmmss"));
    } else if ((m = nextcloud.match(name)).hasMatch()) {
        copy.tool = Tool::Nextcloud;
        copy.originalName = m.captured(1) + m.captured(4);
        copy.device = m.captured(2);
        copy.date = QDateTime::fromString(m.captured(3), QStringLiteral("yyyy-MM-dd HHmmss"));
    } else if ((m = dropbox.match(name)).hasMatch()) {
        copy.tool = Tool::Dropbox;
        copy.originalName = m.captured(1) + m.captured(4);
        copy.device = m.captured(2);
        copy.date = QDateTime(QDate::fromString(m.captured(3), Qt::ISODate), QTime(0, 0));
    } else if ((m = unison.match(name)).hasMatch()) {
        copy.tool = Tool::Unison;
        copy.originalName = m.captured(1) + m.captured(3);
        copy.date = QDateTime(QDate::fromString(m.captured(2), Qt::ISODate), QTime(0, 0));
    } else {
        return std::nullopt;
    }
    // Digits that are no date are a name the user chose, not a tool's mark.
    if (!copy.date.isValid())
        return std::nullopt;
    return copy;
}

} // namespace

std::optional<Copy> parse(const QString& fileName)
{
    std::optional<Copy> copy = parseOnce(fileName);
    if (!copy)
        return copy;
    // A conflict on a conflict copy: the sheet it belongs to is the first original.
    for (int depth = 0; depth < 16; ++depth) {
        // The first group is greedy, so of two Syncthing marks A and B the last goes first: Alfa,
        // A, B, .md becomes Alfa, A, .md and then Alfa.md. Tool, device and date stay those of the
        // mark taken off first.
        const std::optional<Copy> inner = parseOnce(copy->originalName);
        if (!inner)
            break;
        copy->originalName = inner->originalName;
    }
    return copy;
}

QList<Copy> copiesOf(const QString& filePath)
{
    const QFileInfo file(filePath);
    const QString original = file.fileName().normalized(QString::NormalizationForm_C);
    QList<Copy> copies;
    const QFileInfoList entries =
        QDir(file.absolutePath()).entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::Unsorted);
    for (const QFileInfo& entry : entries) {
        std::optional<Copy> copy = parse(entry.fileName());
        // The file itself is never listed: an ordinary name parses to nothing, and a copy's
        // original is shorter than its own name.
        if (!copy || copy->originalName.normalized(QString::NormalizationForm_C) != original)
            continue;
        copy->path = entry.absoluteFilePath();
        copy->modified = entry.lastModified();
        copies.append(*copy);
    }
    std::sort(copies.begin(), copies.end(), [](const Copy& a, const Copy& b) {
        // The folder was read unsorted. A copy whose mark gives only the day counts as midnight
        // and so comes before a later one of that day.
        if (a.date != b.date)
            return a.date < b.date;
        return a.fileName < b.fileName;
    });
    return copies;
}

QString nameFor(const Copy& copy, const QString& newOriginalName)
{
    const auto split = [](const QString& name) -> std::pair<QString, QString> {
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        if (dot <= 0)
            return {name, QString()};
        return {name.left(dot), name.mid(dot)};
    };
    const auto [oldBase, oldExt] = split(copy.originalName.normalized(QString::NormalizationForm_C));
    const auto [newBase, newExt] = split(newOriginalName);
    const QString name = copy.fileName.normalized(QString::NormalizationForm_C);
    // The old base and extension must frame the mark. A copy of a.tar.gz has its mark after a, not
    // after a.tar, so it keeps its name. The length test stops base and extension from
    // overlapping, which would give the middle part a negative length.
    if (!name.startsWith(oldBase) || !name.endsWith(oldExt) || name.size() < oldBase.size() + oldExt.size())
        return copy.fileName;
    // The middle part is the mark: when Alfa.md becomes Beta.txt, it moves from between Alfa and
    // .md to between Beta and .txt.
    const QString renamed =
        newBase + name.mid(oldBase.size(), name.size() - oldBase.size() - oldExt.size()) + newExt;
    // A new name that itself holds a mark leads parse to a different original, so the copy keeps
    // its old name.
    const std::optional<Copy> parsed = parse(renamed);
    if (!parsed || parsed->originalName.normalized(QString::NormalizationForm_C) !=
                       newOriginalName.normalized(QString::NormalizationForm_C))
        return copy.fileName;
    return renamed;
}

} // namespace ConflictCopies
