/*
 * Finds the first image link in a sheet's text and turns the file it names into a small picture.
 * image() answers at once from the cache or starts load() on the thread pool; finished() then
 * files the result and announces it. The cache and the two path sets have no lock, so the pool job
 * leaves them alone and hands its result back by a queued call.
 */
#include "navigation/SheetThumbnail.h"

#include "library/LibrarySheet.h"

#include "platform/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QRegularExpression>
#include <QThreadPool>
#include <QUrl>
#include <cmath>

namespace {

constexpr qsizetype searchedCharacters = 20000;

} // namespace

SheetThumbnail& SheetThumbnail::instance()
{
    // Not deleted, so the `this` held by a pool job stays valid.
    static SheetThumbnail* shared = new SheetThumbnail;
    return *shared;
}

std::optional<QString> SheetThumbnail::targetPath(const LibrarySheet& sheet, const QString& base)
{
    if (sheet.sealed())
        return std::nullopt;
    // The target ends at white space or a closing bracket, so a title after the path is left out.
    static const QRegularExpression image(QStringLiteral(R"(!\[[^\]\n]*\]\(([^)\s]+))"),
                                          QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch match = image.match(sheet.content().left(searchedCharacters));
    if (!match.hasMatch())
        return std::nullopt;
    const QByteArray encoded = match.captured(1).toUtf8();
    const QByteArray decoded = QByteArray::fromPercentEncoding(encoded);
    // Invalid UTF-8 after decoding counts as a failed decoding.
    QString target = QString::fromUtf8(decoded);
    // Invalid bytes decode to U+FFFD, so the round trip differs: %FF comes back as three bytes.
    // The emptied target then resolves to the folder itself, which is no regular file.
    if (target.toUtf8() != decoded)
        target.clear();
    const QString path = target.startsWith(QLatin1Char('/')) ? target : QDir(base).filePath(target);
    return QDir::cleanPath(path);
}

std::optional<QImage> SheetThumbnail::load(const QString& path)
{
    QFile file;
    if (!RegularFile::openForReading(file, path, maxFileBytes))
        return std::nullopt;
    QImageReader reader(&file);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // Judged by the header, before any pixels are decoded; a format that cannot tell its size is
    // refused too. 20000 by 1500 is exactly 30 million pixels and passes, 20000 by 1501 does not.
    if (!size.isValid() || size.isEmpty() || size.width() > maxSide || size.height() > maxSide ||
        qint64(size.width()) * size.height() > maxPixels)
        return std::nullopt;
    // Brings the shorter side to 120: 4000 by 3000 gives 0.04 and 160 by 120. A small image grows:
    // 60 by 40 gives 3 and 180 by 120.
    const double factor = double(side) / std::max(std::min(size.width(), size.height()), 1);
    const QSize scaled(std::max(1, int(std::lround(size.width() * factor))),
                       std::max(1, int(std::lround(size.height() * factor))));
    // Large images are decoded straight at the small size where the format allows it.
    if (factor < 1 && reader.supportsOption(QImageIOHandler::ScaledSize))
        reader.setScaledSize(scaled);
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    if (image.size() != scaled)
        image = image.scaled(scaled, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

std::optional<QImage> SheetThumbnail::image(const LibrarySheet& sheet, const QString& base)
{
    const std::optional<QString> path = targetPath(sheet, base);
    if (!path)
        return std::nullopt;
    const auto cached = m_cache.constFind(*path);
    if (cached != m_cache.cend())
        return *cached;
    if (m_missing.contains(*path) || m_loading.contains(*path))
        return std::nullopt;
    m_loading.insert(*path);
    const QString key = *path;
    QThreadPool::globalInstance()->start([this, key] {
        const std::optional<QImage> image = load(key);
        QMetaObject::invokeMethod(
            this, [this, key, image] { finished(key, image); }, Qt::QueuedConnection);
    });
    return std::nullopt;
}

void SheetThumbnail::finished(const QString& path, const std::optional<QImage>& image)
{
    // The result is filed before ready() goes out, so a slot that calls image() again finds it and
    // starts no new load.
    m_loading.remove(path);
    if (image)
        m_cache.insert(path, *image);
    else
        m_missing.insert(path);
    emit ready(path);
}
