#pragma once

#include <QFuture>
#include <QString>
#include <functional>
#include <optional>

#include "export/Exporter.h"
#include "publishing/PublishRecords.h"
#include "publishing/PublishTarget.h"
#include "text/FrontMatter.h"

class LibrarySheet;

// The publishing engine: turns a sheet into a post body, puts the sheet's local pictures on
// the site, and hands the post to the client of the target's kind. It keeps nothing between
// calls: every publish reads the target's secret anew and builds a new client. Called by the
// publish dialog (through PublishRun) and by the target editor's connection check; runs on
// the main thread and waits only for the network.
namespace Publisher {

struct Prepared {
    QString title;
    QString html;
    std::optional<FrontMatter> front;
};

// The sheet's title, the HTML of its body and its front matter. A first "# " heading that
// repeats the title is left out of the body; one that differs from a front-matter title is
// content and stays.
Prepared prepare(const LibrarySheet& sheet);

// Gives the public address of an uploaded picture file.
using Upload = std::function<QFuture<QString>(const QString& filePath)>;

// The picture file a source names when it may leave this computer: inside the library
// (symbolic links followed), with a picture's extension, and read as a picture. Anything else
// is treated as a missing picture, so no other file of the user's is ever uploaded. A picture
// of any size is uploaded whole.
std::optional<QString> uploadablePicture(const QString& source,
                                         const std::optional<Exporter::ImageBase>& base);

// The HTML with every local picture uploaded (each file once, one after another, in document
// order) and its tag pointing at the uploaded copy; web pictures stay as they are; a picture
// that cannot be uploaded becomes its alternative text "<em>[…]</em>" (nothing without one).
// The first failed upload ends it with that error.
QFuture<QString> uploadImages(const QString& html, const std::optional<Exporter::ImageBase>& base,
                              const Upload& upload);

// Saves the post on the target, as an update of `existingID` when given. Nothing is sent
// unless the address is usable and the keychain holds the target's secret; pictures go up
// before the post, and a failed upload stops the publish.
QFuture<PublishResult> publish(const Post& post, const std::optional<Exporter::ImageBase>& imageBase,
                               const PublishTarget& target, const std::optional<QString>& existingID);

// What the target reached with this secret (a user's name, a host) names; the keychain is not
// read, so an editor can check a secret it has not stored yet.
QFuture<QString> testConnection(const PublishTarget& target, const QString& secret);

} // namespace Publisher
