/*
 * Stores each sheet text as one JSON object in a file of its own and reads the folder back into a
 * list. The path that keep and all hand out is what remove takes. Nothing is cached: the folder
 * itself holds the state, so all reads the files anew at each call. The keys written in keep have
 * to match those read in all, or a field comes back empty.
 */
#include "library/RecoveryCopies.h"

#include "library/JsonCoding.h"
#include "platform/TextFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QUuid>

#include <algorithm>

namespace {

// Shared by the naming in keep and the filter in all; a file with another ending is not listed.
const QString suffix = QStringLiteral(".json");

} // namespace

QString RecoveryCopies::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/recovery");
}

RecoveryCopies::RecoveryCopies(const QString& folder) : m_folder(folder) {}

RecoveryCopies::Kept RecoveryCopies::keep(const Copy& copy) const
{
    Kept kept;
    // A copy that already names its file is written over in place, so handing the returned name
    // back in keeps one file for that text.
    kept.file = copy.file;
    if (kept.file.isEmpty()) {
        // A new name for every copy: a copy left from an earlier run is never overwritten by
        // another text of the same sheet.
        kept.file = m_folder + QLatin1Char('/') + QUuid::createUuid().toString(QUuid::WithoutBraces) + suffix;
    }
    if (!QDir().mkpath(m_folder)) {
        kept.error =
            QCoreApplication::translate("RecoveryCopies", "složku „%1“ nelze vytvořit").arg(m_folder);
        // The file name is filled in by now although nothing was written, so check the error
        // before relying on it.
        return kept;
    }
    QJsonObject object;
    object.insert(QStringLiteral("library"), copy.library);
    object.insert(QStringLiteral("path"), copy.relPath);
    object.insert(QStringLiteral("title"), copy.title);
    object.insert(QStringLiteral("text"), copy.text);
    object.insert(QStringLiteral("sealed"), copy.sealed);
    // Stored as a number of seconds; all turns it back with the matching call, so the two change
    // together.
    object.insert(QStringLiteral("saved"), JsonCoding::referenceSeconds(copy.saved));
    kept.error = TextFile::writeAtomically(kept.file, QJsonDocument(object).toJson());
    // Only the writer may read it, as the library's own files on a home folder.
    if (!kept.error)
        QFile::setPermissions(kept.file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return kept;
}

QList<RecoveryCopies::Copy> RecoveryCopies::all() const
{
    QList<Copy> copies;
    const QStringList names = QDir(m_folder).entryList({QLatin1Char('*') + suffix}, QDir::Files, QDir::Name);
    for (const QString& name : names) {
        QFile file(m_folder + QLatin1Char('/') + name);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const std::optional<QJsonObject> object = JsonCoding::parseObject(file.readAll());
        // Only the text is required, and an empty string passes. Other missing keys fall back to
        // an empty string, false or zero seconds.
        if (!object || !object->value(QStringLiteral("text")).isString())
            continue;
        Copy copy;
        copy.file = file.fileName();
        copy.library = object->value(QStringLiteral("library")).toString();
        copy.relPath = object->value(QStringLiteral("path")).toString();
        copy.title = object->value(QStringLiteral("title")).toString();
        copy.text = object->value(QStringLiteral("text")).toString();
        copy.sealed = object->value(QStringLiteral("sealed")).toBool();
        copy.saved = JsonCoding::fromReferenceSeconds(object->value(QStringLiteral("saved")).toDouble());
        copies.append(copy);
    }
    // The names came sorted, and a stable sort leaves copies with equal times in that order.
    std::stable_sort(copies.begin(), copies.end(),
                     [](const Copy& a, const Copy& b) { return a.saved < b.saved; });
    return copies;
}

void RecoveryCopies::remove(const QString& file)
{
    QFile::remove(file);
}
