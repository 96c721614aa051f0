/*
 * Keeps the findings of all groups in a single JSON file. load() picks one group's value and turns
 * it into an Entry; save() reads the whole object, replaces one value and writes everything back,
 * so the other groups pass through as raw JSON without being parsed into entries.
 */
#include "assistant/ContinuityStore.h"

#include "library/JsonCoding.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace ContinuityStore {

namespace {

std::optional<Entry> entryOf(const QJsonValue& value)
{
    const QJsonObject object = value.toObject();
    const QJsonValue date = object.value(QLatin1String("date"));
    const QJsonValue issues = object.value(QLatin1String("issues"));
    // A group that is missing from the file arrives as an undefined value and is turned away here
    // too.
    if (!value.isObject() || !date.isDouble() || !issues.isArray())
        return std::nullopt;
    Entry entry{JsonCoding::fromReferenceSeconds(date.toDouble()), {}};
    for (const QJsonValue& issue : issues.toArray()) {
        // One issue of another shape rejects the whole entry, so a shortened list is never taken
        // for the complete one.
        if (!issue.isObject())
            return std::nullopt;
        entry.issues.append(StoryCheck::Issue::fromJson(issue.toObject()));
    }
    return entry;
}

} // namespace

QString path(const QString& libraryRoot)
{
    return QDir(libraryRoot).filePath(QStringLiteral(".vellora/navaznost.json"));
}

std::optional<Entry> load(const QString& libraryRoot, const QString& groupPath)
{
    QFile file(path(libraryRoot));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    if (!document.isObject())
        return std::nullopt;
    return entryOf(document.object().value(groupPath));
}

std::optional<QString> save(const QString& libraryRoot, const QString& groupPath, const Entry& entry)
{
    const QString file = path(libraryRoot);
    QJsonObject store;
    if (QFile::exists(file)) {
        QFile existing(file);
        // A file that exists but cannot be opened gives a null document and so takes the same path
        // as one that is not a JSON object.
        const QJsonDocument document = existing.open(QIODevice::ReadOnly)
                                           ? QJsonDocument::fromJson(existing.readAll())
                                           : QJsonDocument();
        if (document.isObject()) {
            store = document.object();
        } else {
            // Unreadable as a whole: kept for the user, not overwritten.
            const QString aside = file + QStringLiteral(".neplatny");
            // QFile::rename does not overwrite, so an earlier set-aside file has to go first; just
            // the latest one is kept.
            QFile::remove(aside);
            QFile::rename(file, aside);
        }
    }
    QJsonArray issues;
    for (const StoryCheck::Issue& issue : entry.issues)
        issues.append(issue.toJson());
    store.insert(groupPath,
                 QJsonObject{{"date", JsonCoding::referenceSeconds(entry.date)}, {"issues", issues}});
    // In a library without saved findings the folder may not exist yet.
    QDir().mkpath(QFileInfo(file).path());
    return TextFile::writeAtomically(file, QJsonDocument(store).toJson(QJsonDocument::Compact));
}

} // namespace ContinuityStore
