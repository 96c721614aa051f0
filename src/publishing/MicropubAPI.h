#pragma once

#include <QFuture>
#include <QJsonObject>
#include <QString>
#include <QUrl>
#include <optional>

#include "publishing/PublishRecords.h"
#include "publishing/PublishRequest.h"

// Speaks W3C Micropub with a bearer token, for targets of the kind `microblog`: the hosted
// service and any other Micropub server. A post is known by its address, which serves as its
// id. The client has its own sender because it reads the "Location" header; it sends the
// token only to the endpoint and to a media endpoint on the same host that does not drop
// https. Failures are PublishErrors with the site label "Micro.blog".
struct MicropubAPI {
    QUrl endpoint;
    QString token;

    // The server's configuration ("q=config" in place of the endpoint's own query); an
    // answer that is not a JSON object gives an empty one.
    QFuture<QJsonObject> config() const;
    // Uploads an image file to the configured media endpoint; gives its address.
    QFuture<QString> uploadImage(const QString& filePath) const;
    // Creates the post, or replaces the properties of the post at `id`. Only a server that
    // no longer knows that post (400, 404, 410) gets it created anew; any other refusal is an
    // error, so a passing fault never leaves a second copy on the blog.
    QFuture<PublishResult> savePost(const Publisher::Post& post, const std::optional<QString>& id) const;

    // The configuration's "media-endpoint" when the token may go there: on the endpoint's host,
    // and https when the endpoint is https. Throws the refusal otherwise.
    QUrl mediaEndpoint(const QJsonObject& configuration) const;

    // The site label of every Micropub endpoint.
    static QString site();

    // The request for an address, with the token and "Accept".
    Publisher::Request request(const QUrl& url, const QByteArray& method) const;
    // The multipart body of an image upload with that boundary.
    static QByteArray uploadBody(const QByteArray& boundary, const QString& fileName, const QString& mimeType,
                                 const QByteArray& bytes);
};
