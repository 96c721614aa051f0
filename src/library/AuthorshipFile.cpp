/*
 * Turns authorship spans into JSON and back, moves them to and from disk, and counts their words
 * by origin. read() hands the file's bytes to decode(), and write() hands the result of encode()
 * to the atomic writer. Every failure to read gives an empty list, so a caller cannot tell a
 * missing or damaged file from one without spans.
 */
#include "library/AuthorshipFile.h"

#include "library/JsonCoding.h"
#include "library/SheetFile.h"
#include "platform/TextFile.h"
#include "text/TextTools.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

namespace AuthorshipFile {

QList<AuthorSpan> decode(const QByteArray& bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return {};
    // One reader serves all the records and is asked after each one, so a bad field in the third
    // record discards the first two as well.
    JsonCoding::Reader reader;
    QList<AuthorSpan> spans;
    const QJsonArray records = document.array();
    spans.reserve(records.size());
    for (const QJsonValue& value : records) {
        const QJsonObject record = reader.object(value);
        AuthorSpan span;
        span.kind = reader.required(record, QLatin1StringView("kind"), &JsonCoding::Reader::string);
        span.location = reader.required(record, QLatin1StringView("location"), &JsonCoding::Reader::integer);
        span.text = reader.required(record, QLatin1StringView("text"), &JsonCoding::Reader::string);
        if (!reader.ok())
            return {};
        spans.append(span);
    }
    return spans;
}

QByteArray encode(const QList<AuthorSpan>& spans)
{
    // The keys sort into the record's own field order: kind, location, text.
    QJsonArray records;
    for (const AuthorSpan& span : spans) {
        QJsonObject record;
        record.insert(QLatin1StringView("kind"), span.kind);
        record.insert(QLatin1StringView("location"), span.location);
        record.insert(QLatin1StringView("text"), span.text);
        records.append(record);
    }
    return QJsonDocument(records).toJson(QJsonDocument::Indented);
}

QList<AuthorSpan> read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return decode(file.readAll());
}

bool write(const QString& path, const QList<AuthorSpan>& spans)
{
    // The folder has to exist before the file can be written; a failure to make it shows up in the
    // write below.
    SheetFile::createFolder(QFileInfo(path).path());
    // The writer's result tests true on failure, hence the negation.
    return !TextFile::writeAtomically(path, encode(spans));
}

Shares shares(const QList<AuthorSpan>& spans)
{
    Shares result;
    for (const AuthorSpan& span : spans) {
        if (span.kind == aiKind)
            result.ai += TextTools::wordCount(span.text);
        else if (span.kind == pasteKind)
            result.paste += TextTools::wordCount(span.text);
    }
    return result;
}

} // namespace AuthorshipFile
