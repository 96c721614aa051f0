#pragma once

#include <QByteArray>
#include <QFuture>
#include <QJsonValue>
#include <QString>
#include <QUrl>
#include <optional>

#include "publishing/PublishRecords.h"
#include "publishing/PublishTransport.h"

// What the WordPress and Ghost clients share: the request sender, the Czech sentence for a
// reply they do not accept, and the small pieces of a request (paths, JSON bodies, file
// names in headers, multipart bodies, image files).
namespace Publisher {

using Request = PublishTransport::Request;

struct Reply {
    int status = 0;
    // A top-level JSON object or array; absent for any other body.
    std::optional<QJsonValue> json;
};

// Sends one request and returns whatever status came back. A transfer that failed ends in
// "Nelze se spojit s webem (…)."; see PublishTransport for what is refused.
QFuture<Reply> send(const Request& request);

// The error for a reply the client does not accept; `site` names the site's system.
PublishError failure(int status, const std::optional<QJsonValue>& json, const QString& site);

// A compact JSON body with its "Content-Type".
void setJsonBody(Request& request, const QJsonObject& body);

// The body as JSON when it is an object or an array.
std::optional<QJsonValue> parseJson(const QByteArray& body);

// `base` with the relative path appended below its own path ("https://x.cz/blog" and
// "wp-json/wp/v2/posts" give "https://x.cz/blog/wp-json/wp/v2/posts").
QUrl appendPath(const QUrl& base, const QString& path);
// One path segment for an id read from the library: "/", "?", "#" and ".." cannot leave it.
QString pathSegment(const QString& id);

// The whole file, or a PublishError with the file system's description of why not.
QByteArray readFile(const QString& path);

// The text without control characters (line breaks included), for a value in a header or form.
QString withoutControls(const QString& text);
// A file name inside a quoted header or form parameter: control characters dropped,
// backslashes and double quotes escaped, so the name cannot end the parameter or the line.
QString quotedParameter(const QString& name);

// Multipart form data as the Ghost and Micropub uploads write it, CRLF throughout.
QByteArray newBoundary();
QByteArray formField(const QByteArray& boundary, const QString& name, const QString& value);
// The file part ends with the bytes; `formEnd` adds the line break before the closing boundary.
QByteArray formFile(const QByteArray& boundary, const QString& fileName, const QString& mimeType,
                    const QByteArray& bytes);
QByteArray formEnd(const QByteArray& boundary);

} // namespace Publisher
