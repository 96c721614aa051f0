#pragma once

#include "export/Exporter.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <functional>
#include <optional>

// Makes the pictures of rendered HTML reachable from wherever the document is read: paged
// outputs get sized file URLs, stand-alone pages (HTML export, book HTML, the preview) get the
// bytes inline. Only pictures inside the library are ever read, only files that decode as
// images and are not larger than `maxImageBytes`; anything else shows as the placeholder with
// its alternative text. Used by every exporter, the preview and publishing.
namespace Exporter {

struct ImageMode {
    enum class Kind { fileURL, dataURI };
    Kind kind = Kind::dataURI;
    // Points; only for `fileURL`.
    double maxWidth = 0;

    static ImageMode fileURL(double maxWidth) { return {Kind::fileURL, maxWidth}; }
    static ImageMode dataURI() { return {Kind::dataURI, 0}; }
};

// Larger files are not pictures a sheet shows; reading them whole would only stall the export.
constexpr qint64 maxImageBytes = 32 * 1024 * 1024;

// `<img alt="ALT" src="SRC">` exactly as the Markdown renderer writes it: group 1 the
// alternative text, group 2 the source. Tags of any other shape are never touched.
const QRegularExpression& imgRegex();

// The absolute path a source names, cleaned, or none when it is not a local picture (a web or
// data source, a relative source without a base, an absolute path without a library to bound
// it). The path may still lie outside the library: `localImage` decides whether it is read.
std::optional<QString> imageURL(const QString& source, const std::optional<ImageBase>& base);

// A picture that may be read: inside the library (symbolic links followed), a regular file
// within the size cap that decodes as an image.
struct LocalImage {
    QString path;
    QSizeF points;
    QByteArray bytes;
};
std::optional<LocalImage> localImage(const QString& path, const QString& root);

// The file a picture source names when it is a file inside the library (symbolic links
// followed): its canonical path. Nothing is read.
std::optional<QString> libraryPicture(const QString& source, const std::optional<ImageBase>& base);

// The Markdown with the source of every picture link, `![alt](source)`, replaced by what
// `relink` makes of it (the source as written, percent escapes kept); a link it returns
// nothing for stays as it is. A source may hold balanced parentheses, as "obrázek (1).png".
QString relinkPictures(const QString& markdown,
                       const std::function<std::optional<QString>(const QString& source)>& relink);

// A path written as a Markdown link source: characters that would end or break the link
// (spaces, parentheses, angle brackets, "%") percent-encoded, letters of any script kept.
QString linkSource(const QString& path);

// The HTML with every picture tag of the renderer replaced by what `replace` makes of its tag,
// its alternative text (escaped) and its source; the text between the tags is kept.
QString replaceImages(const QString& html,
                      const std::function<QString(const QRegularExpressionMatch& tag, const QString& alt,
                                                  const QString& source)>& replace);

// The HTML with every local picture rewritten for the mode; never fails.
QString resolveImages(const QString& html, const std::optional<ImageBase>& base, ImageMode mode);

// The emphasised "[obrázek: name]" shown in place of a picture that cannot be shown; the name is
// already escaped.
QString imagePlaceholder(const QString& escapedName);

// The four entities the renderer writes back to their characters ("&amp;" last).
QString unescapeHtml(QString text);

// By the file's extension; PNG for anything unknown.
QString mimeType(const QString& path);

// A picture in a form every document reader must show: PNG, JPEG and GIF as they are (judged
// by their content, not by a file name), anything else that decodes converted to PNG.
struct CoreImage {
    // "png", "jpg" or "gif".
    QString extension;
    QString mimeType;
    QByteArray bytes;
};
// None when the bytes do not decode as a picture.
std::optional<CoreImage> coreImage(const QByteArray& bytes);

// The size in points of decoded picture bytes: PNG files that state their density are scaled
// by it (a 144-dpi screenshot is half as wide in points as in pixels); everything else counts
// one pixel as one point. Empty when the bytes do not decode.
QSizeF imagePoints(const QByteArray& bytes);

} // namespace Exporter
