#pragma once

#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>
#include <optional>

class LibrarySheet;

// The thumbnail of a sheet's first image for the preview density. Each image file is read at
// most once per run, off the main thread; the rows ask again when `ready` reports it. Only
// regular files are read, and an image whose header announces more pixels than a thumbnail
// could ever need is refused before it is decoded.
class SheetThumbnail : public QObject {
    Q_OBJECT
public:
    // The shorter side of every thumbnail, in pixels.
    static constexpr int side = 120;
    // Larger images are not decoded: a full decode stays below Qt's image allocation limit.
    static constexpr qint64 maxPixels = 30'000'000;
    static constexpr int maxSide = 20'000;
    static constexpr qint64 maxFileBytes = 64LL * 1024 * 1024;

    static SheetThumbnail& instance();

    // The file the sheet's first image link names, resolved against its folder `base` (an
    // absolute target stays absolute); nothing for a sealed sheet or without an image link in
    // the first 20000 characters.
    static std::optional<QString> targetPath(const LibrarySheet& sheet, const QString& base);

    // Reads and scales one image file; nothing when it is no regular file, too large or
    // undecodable. Runs on any thread.
    static std::optional<QImage> load(const QString& path);

    // The cached thumbnail; nothing when there is none yet (loading starts) or none at all.
    std::optional<QImage> image(const LibrarySheet& sheet, const QString& base);

    bool isMissing(const QString& path) const { return m_missing.contains(path); }
    bool isLoading(const QString& path) const { return m_loading.contains(path); }

signals:
    // A thumbnail was loaded, or found missing, for that path.
    void ready(const QString& path);

private:
    SheetThumbnail() = default;
    void finished(const QString& path, const std::optional<QImage>& image);

    QHash<QString, QImage> m_cache;
    QSet<QString> m_missing;
    QSet<QString> m_loading;
};
