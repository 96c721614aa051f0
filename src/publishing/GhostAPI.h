#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QFuture>
#include <QString>
#include <QUrl>
#include <optional>

#include "publishing/PublishRecords.h"
#include "publishing/PublishRequest.h"

// Speaks the Admin API of one Ghost site ("ghost/api/admin/") for the publishing pipeline:
// posts from HTML, images and the key check. Every request carries a token of its own,
// signed with the site's Admin API key and valid for five minutes; the key is split only in
// memory and the token is never stored. Built anew for every publish and check; failures are
// PublishErrors with the site label "Ghost".
struct GhostAPI {
    QUrl base;
    // The key's id (hexadecimal) and its secret, decoded from hexadecimal.
    QString keyID;
    QByteArray secret;

    // Reads the key "id:secret" (a trailing line break is fine); throws the key-form
    // PublishError when it is not one hexadecimal id and one hexadecimal secret.
    GhostAPI(const QUrl& base, const QString& adminKey);

    // The token for this moment: HS256 over the header {"alg","typ","kid"} and the payload
    // {"iat","exp","aud":"/admin/"}, base64url without padding.
    QString token(const QDateTime& now) const;

    // Creates the post, or updates the one with `id` after fetching its "updated_at"; a post
    // deleted on the site (404 on the fetch) is created anew.
    QFuture<PublishResult> savePost(const Publisher::Post& post, const std::optional<QString>& id) const;
    // Uploads an image file; gives its public address.
    QFuture<QString> uploadImage(const QString& filePath) const;
    // The site's host name once the key is accepted, else "Ghost".
    QFuture<QString> check() const;

    // The request for a route below "ghost/api/admin/" (given a closing slash), signed now.
    Publisher::Request request(const QString& path, const QByteArray& method,
                               const QList<QPair<QString, QString>>& query = {}) const;
    // The multipart body of an image upload with that boundary.
    static QByteArray uploadBody(const QByteArray& boundary, const QString& fileName, const QString& mimeType,
                                 const QByteArray& bytes);

    // Bytes from hexadecimal text (digits and a–f in either case, two per byte); none for an
    // odd length or any other character. The empty text gives empty bytes.
    static std::optional<QByteArray> fromHex(QStringView text);

private:
    QFuture<PublishResult> create(const QJsonObject& post) const;
    PublishResult result(const std::optional<QJsonValue>& json) const;
};
