/*
 * Sends a publishing request, turns the outcome into a reply or a PublishError, and builds the
 * pieces a request is made of. Control runs from `send` through the transport to `parseJson`; the
 * status is left to the calling client, which can have `failure` word the error. The multipart
 * helpers share no state, so one upload must pass the same boundary to each of them: fields first,
 * then the file, and `formEnd` last.
 */
#include "publishing/PublishRequest.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

namespace Publisher {

// The continuation runs only when `perform` gives an answer. A refused address or a redirect
// carries its own PublishError straight into the returned future, and a throw in here ends up
// there too. A status such as 500 is still a result, not an error.
QFuture<Reply> send(const Request& request)
{
    return PublishTransport::perform(request).then([](const PublishTransport::Answer& answer) {
        if (!answer.ok())
            throw PublishError(QCoreApplication::translate("Publisher", "Nelze se spojit s webem (%1).")
                                   .arg(answer.reason));
        return Reply{answer.status, parseJson(answer.body)};
    });
}

PublishError failure(int status, const std::optional<QJsonValue>& json, const QString& site)
{
    std::optional<QString> detail;
    if (json && json->isObject()) {
        const QJsonObject object = json->toObject();
        if (object.value(QLatin1String("message")).isString())
            detail = object.value(QLatin1String("message")).toString();
        // A non-empty "errors" array made up of objects takes precedence over the top-level
        // "message". The first entry supplies the text: "Validation failed" with the context
        // "Title is too long" reads "Validation failed Title is too long".
        const QJsonArray errors = object.value(QLatin1String("errors")).toArray();
        if (!errors.isEmpty() &&
            std::all_of(errors.begin(), errors.end(), [](const QJsonValue& e) { return e.isObject(); })) {
            const QJsonObject first = errors.first().toObject();
            QStringList parts;
            for (const char* key : {"message", "context"}) {
                if (first.value(QLatin1String(key)).isString())
                    parts.append(first.value(QLatin1String(key)).toString());
            }
            detail = parts.join(QLatin1Char(' '));
        }
    }
    if (status == 401 || status == 403) {
        QString message = QCoreApplication::translate(
                              "Publisher", "%1 odmítl přihlášení. Zkontrolujte uživatele a heslo/klíč.")
                              .arg(site);
        if (detail)
            message += QStringLiteral(" (") + *detail + QStringLiteral(")");
        return PublishError(message);
    }
    // Tested before `detail` is used, so a 404 gives the advice about the address even when the
    // server sent a message of its own.
    if (status == 404)
        return PublishError(
            QCoreApplication::translate("Publisher", "%1: adresa API nenalezena. Je adresa webu správně?")
                .arg(site));
    if (detail)
        return PublishError(QCoreApplication::translate("Publisher", "%1 vrátil chybu %2: %3")
                                .arg(site, QString::number(status), *detail));
    return PublishError(
        QCoreApplication::translate("Publisher", "%1 vrátil chybu %2.").arg(site, QString::number(status)));
}

void setJsonBody(Request& request, const QJsonObject& body)
{
    request.setHeader("Content-Type", "application/json");
    request.body = QJsonDocument(body).toJson(QJsonDocument::Compact);
}

// An empty body counts as a parse error, so it gives nothing, just as an HTML page does.
std::optional<QJsonValue> parseJson(const QByteArray& body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        return std::nullopt;
    if (document.isObject())
        return QJsonValue(document.object());
    if (document.isArray())
        return QJsonValue(document.array());
    return std::nullopt;
}

QUrl appendPath(const QUrl& base, const QString& path)
{
    QUrl url = base;
    QString joined = base.path(QUrl::FullyEncoded);
    if (!joined.endsWith(QLatin1Char('/')))
        joined += QLatin1Char('/');
    // `joined` is already percent-encoded and the tolerant mode keeps it so; the decoded mode
    // would turn the "%" of a `pathSegment` into "%25". `path` must therefore come encoded, and
    // without a leading slash, which would double the one added above.
    url.setPath(joined + path, QUrl::TolerantMode);
    return url;
}

// The id "a/b" becomes "a%2Fb", and ".." becomes "%252E%252E".
QString pathSegment(const QString& id)
{
    // URLs decode "%2E" back to ".", so "." and ".." would still climb; sent with their "%"
    // encoded, they reach the site as an id it does not know.
    if (id == QLatin1String(".") || id == QLatin1String(".."))
        return QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("%2E").repeated(id.size())));
    return QString::fromLatin1(QUrl::toPercentEncoding(id));
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw PublishError(file.errorString());
    QByteArray bytes = file.readAll();
    // `readAll` returns whatever it got before a failure, so without this check a half-read file
    // would pass for a whole one.
    if (file.error() != QFileDevice::NoError)
        throw PublishError(file.errorString());
    return bytes;
}

QString withoutControls(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // U+2028 and U+2029 have Unicode categories of their own, so the test for control
        // characters alone would let them through.
        if (c.category() != QChar::Other_Control && c != QChar::LineSeparator &&
            c != QChar::ParagraphSeparator)
            out += c;
    }
    return out;
}

// The name a"b\c comes out as a\"b\\c.
QString quotedParameter(const QString& name)
{
    QString out;
    for (const QChar c : withoutControls(name)) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

// 15 letters and a 36-character UUID make 51 characters, within the 70 that multipart allows. Each
// call gives a new value, so keep it for the whole body.
QByteArray newBoundary()
{
    return "VelloraBoundary" + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toLatin1();
}

QByteArray formField(const QByteArray& boundary, const QString& name, const QString& value)
{
    return "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name.toUtf8() + "\"\r\n\r\n" +
           withoutControls(value).toUtf8() + "\r\n";
}

// Unlike `formField`, this part does not end its last line, so a field written after it would run
// on into the file's bytes.
QByteArray formFile(const QByteArray& boundary, const QString& fileName, const QString& mimeType,
                    const QByteArray& bytes)
{
    return "--" + boundary + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"" +
           quotedParameter(fileName).toUtf8() + "\"\r\nContent-Type: " + mimeType.toLatin1() + "\r\n\r\n" +
           bytes;
}

QByteArray formEnd(const QByteArray& boundary)
{
    return "\r\n--" + boundary + "--\r\n";
}

} // namespace Publisher
