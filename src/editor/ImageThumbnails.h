#pragma once

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QRegularExpression>
#include <QSet>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <optional>

// Thumbnails of the images a sheet links to, drawn by the editor in the margin to the right of
// the writing column. Images are read off the main thread, each file once per run: a picture
// that changes on disk keeps its first thumbnail until the program ends. Only regular files
// are read, and an image whose header announces more pixels than a thumbnail could need is
// refused before it is decoded. Remote images are never fetched. The text view asks for the
// thumbnails of the links it shows and repaints its margin when `ready` reports one.
class ImageThumbnails : public QObject {
    Q_OBJECT
public:
    // How far the margin's thumbnails keep from the column and from the view's right edge, and
    // the narrowest margin that shows them.
    static constexpr qreal columnGap = 24;
    static constexpr qreal rightGap = 20;
    static constexpr qreal minimumWidth = 70;
    static constexpr qreal maximumWidth = 180;
    static constexpr qreal maximumHeight = 220;
    // A thumbnail starts this far below the top of its link's line.
    static constexpr qreal lineOffset = 2;
    // Decoded pictures are no larger than twice the largest thumbnail, sharp on a 2× screen.
    static constexpr int decodedScale = 2;
    static constexpr qint64 maxPixels = 30'000'000;
    static constexpr int maxSide = 20'000;
    static constexpr qint64 maxFileBytes = 64LL * 1024 * 1024;

    struct Picture {
        QSize size; // the image's own size
        QImage image;
    };

    static ImageThumbnails& instance();

    // Markdown image links; group 1 is the image's path.
    static const QRegularExpression& imageLink();
    // The file an image link's path names: an absolute path stays, any other is
    // percent-decoded and resolved against `base`; nothing for a web address.
    static std::optional<QString> targetPath(const QString& linkPath, const QString& base);
    // The largest thumbnail width in a margin from `marginLeft` to the view's right edge;
    // nothing when the margin is too narrow.
    static std::optional<qreal> maxWidth(qreal viewWidth, qreal marginLeft);
    // An image of that size shown at most `maxWidth` wide and 220 tall, never enlarged, in
    // its own proportions; nothing for an image without width.
    static std::optional<QSizeF> displaySize(QSize image, qreal maxWidth);
    // Reads one image file scaled down for thumbnails; nothing when it is no regular file,
    // too large or undecodable. Runs on any thread.
    static std::optional<Picture> load(const QString& path);

    // The picture of a file; nothing while it loads (loading starts) or when it cannot be read.
    std::optional<Picture> picture(const QString& path);
    bool isLoading(const QString& path) const { return m_loading.contains(path); }

signals:
    // A file was read, or found unreadable.
    void ready(const QString& path);

private:
    ImageThumbnails() = default;
    void finished(const QString& path, const std::optional<Picture>& picture);

    // A file that could not be read is tried again once it changes.
    struct Stamp {
        bool exists = false;
        qint64 size = 0;
        QDateTime modified;
        bool operator==(const Stamp&) const = default;
    };
    static Stamp stampOf(const QString& path);

    QHash<QString, Picture> m_cache;
    QHash<QString, Stamp> m_failed;
    QSet<QString> m_loading;
};
