/*
 * Gives the pattern for image links, resolves their paths to files and turns those files into
 * small pictures. `picture` answers from the cache or queues `load` on the global thread pool;
 * `finished` then records the outcome and emits `ready`, after which `picture` can return the
 * image. The pool thread touches none of the object's tables: its result comes back as a queued
 * call on the object's own thread. They therefore have no lock, and `picture` must be called on
 * that thread.
 */
#include "editor/ImageThumbnails.h"

#include "platform/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QThreadPool>
#include <cmath>

ImageThumbnails& ImageThumbnails::instance()
{
    // Never deleted, so the `this` captured by pool jobs stays valid however late they end.
    static ImageThumbnails* shared = new ImageThumbnails;
    return *shared;
}

const QRegularExpression& ImageThumbnails::imageLink()
{
    // The path ends at the first blank or ")", so a link with a title, `![a](b.png "t")`, does not
    // match.
    static const QRegularExpression link(QStringLiteral(R"(!\[[^\]\n]*\]\(([^)\s]+)\))"),
                                         QRegularExpression::UseUnicodePropertiesOption);
    return link;
}

std::optional<QString> ImageThumbnails::targetPath(const QString& linkPath, const QString& base)
{
    if (linkPath.startsWith(QLatin1String("http")))
        return std::nullopt;
    if (linkPath.startsWith(u'/'))
        return linkPath;
    const QByteArray decoded = QByteArray::fromPercentEncoding(linkPath.toUtf8());
    QString relative = QString::fromUtf8(decoded);
    // Bytes that are no UTF-8 make the decoding fail: the path stays as written.
    if (relative.toUtf8() != decoded)
        relative = linkPath;
    return QDir(base).filePath(relative);
}

std::optional<qreal> ImageThumbnails::maxWidth(qreal viewWidth, qreal marginLeft)
{
    // A view 800 wide with the margin at 650 leaves 130; with the margin at 720 it leaves 60, too
    // narrow.
    const qreal available = viewWidth - marginLeft - rightGap;
    if (available < minimumWidth)
        return std::nullopt;
    return std::min(maximumWidth, available);
}

std::optional<QSizeF> ImageThumbnails::displaySize(QSize image, qreal maxWidth)
{
    if (image.width() <= 0 || image.height() < 0)
        return std::nullopt;
    qreal w = std::min<qreal>(image.width(), maxWidth);
    const qreal h = std::min<qreal>(image.height() * w / image.width(), maximumHeight);
    // The height limit won, so the width follows it: 400×1000 in 180 gives 180×450, cut to 220
    // high and so 88 wide.
    if (h == maximumHeight)
        w = image.width() * h / image.height();
    return QSizeF(w, h);
}

std::optional<ImageThumbnails::Picture> ImageThumbnails::load(const QString& path)
{
    QFile file;
    if (!RegularFile::openForReading(file, path, maxFileBytes))
        return std::nullopt;
    QImageReader reader(&file);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty() || size.width() > maxSide || size.height() > maxSide ||
        qint64(size.width()) * size.height() > maxPixels)
        return std::nullopt;
    // The box is 360×440: 4000×3000 becomes 360×270, and 20000×10 would round to a height of 0
    // without `expandedTo`.
    const QSize box(int(maximumWidth) * decodedScale, int(maximumHeight) * decodedScale);
    const QSize scaled = size.width() > box.width() || size.height() > box.height()
                             ? size.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1))
                             : size;
    // Large images are decoded straight at the small size where the format allows it.
    if (scaled != size && reader.supportsOption(QImageIOHandler::ScaledSize))
        reader.setScaledSize(scaled);
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    if (image.size() != scaled)
        image = image.scaled(scaled, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return Picture{size, image};
}

ImageThumbnails::Stamp ImageThumbnails::stampOf(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    return {true, info.size(), info.lastModified()};
}

std::optional<ImageThumbnails::Picture> ImageThumbnails::picture(const QString& path)
{
    const auto cached = m_cache.constFind(path);
    if (cached != m_cache.cend())
        return *cached;
    if (m_loading.contains(path))
        return std::nullopt;
    // A failure also emits `ready`; without the stamp, a view that asks again on that signal would
    // reload the broken file endlessly. Two stamps of a missing file are equal, so it is retried
    // once it appears.
    const auto failed = m_failed.constFind(path);
    if (failed != m_failed.cend() && *failed == stampOf(path))
        return std::nullopt;
    m_loading.insert(path);
    QThreadPool::globalInstance()->start([this, path] {
        const std::optional<Picture> loaded = load(path);
        QMetaObject::invokeMethod(
            this, [this, path, loaded] { finished(path, loaded); }, Qt::QueuedConnection);
    });
    return std::nullopt;
}

void ImageThumbnails::finished(const QString& path, const std::optional<Picture>& picture)
{
    // The tables are settled before `ready` goes out, because a directly connected slot may call
    // `picture` at once.
    m_loading.remove(path);
    if (picture) {
        m_cache.insert(path, *picture);
        m_failed.remove(path);
    } else {
        m_failed.insert(path, stampOf(path));
    }
    emit ready(path);
}
