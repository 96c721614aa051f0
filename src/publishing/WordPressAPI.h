#pragma once

#include <QFuture>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

#include "publishing/PublishRecords.h"
#include "publishing/PublishRequest.h"

// Speaks the REST API of one WordPress site ("wp-json/wp/v2/") for the publishing pipeline:
// posts, tags, media and the login check, with HTTP Basic authentication by the login and a
// WordPress application password (never the account password). Built anew for every publish
// and check; holds nothing but its three fields. Every operation runs on the main thread,
// sends its requests one after another through `Publisher::send` and fails with a
// PublishError whose site label is "WordPress".
struct WordPressAPI {
    QUrl base;
    QString user;
    QString password;

    // Creates the post, or updates the one with `id`; a post that is gone from the site (404,
    // 410) is created anew, and the result then carries the new id.
    QFuture<PublishResult> savePost(const Publisher::Post& post, const std::optional<QString>& id) const;
    // Uploads an image file to the media library; gives its public address.
    QFuture<QString> uploadMedia(const QString& filePath) const;
    // One tag id per name, in order: a tag the site has under any letter case is reused,
    // a missing one is created.
    QFuture<QList<qint64>> tagIDs(const QStringList& names) const;
    // The logged-in user's display name, else the login.
    QFuture<QString> me() const;

    // The request for a route below "wp-json/wp/v2/", with its query and authorization.
    Publisher::Request request(const QString& path, const QByteArray& method,
                               const QList<QPair<QString, QString>>& query = {}) const;

    // The name a file is announced by in "filename": Latin letters without diacritics;
    // characters with no such form are left out, and "obrazek" stands in for a name that
    // would be left without any letter or digit before its extension (which it keeps).
    static QString asciiFileName(const QString& fileName);
    // The Content-Disposition of an upload of that file name.
    static QByteArray contentDisposition(const QString& fileName);

private:
    QFuture<qint64> tagID(const QString& name) const;
};
