/*
 * Tells from a path what a research file is, what to call it and how its content is read. Kinds go
 * by the suffix, except that md and txt files are read through readText to look for a source line,
 * so asking for a kind can cost a whole file read. Text and pictures are both opened by
 * RegularFile::openForReading with a byte limit before their content is used. Nothing read is kept
 * between calls.
 */
#include "research/ResearchItem.h"

#include "platform/RegularFile.h"
#include "platform/TextFile.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace {

// A note or web clip is typed or saved from one page; anything far larger is not read whole
// on the main thread (and a FIFO left in the folder is never read at all).
constexpr qint64 maxTextBytes = 32 * 1024 * 1024;

const QString drawingPreviewEnding = QStringLiteral(".kresba.png");

} // namespace

ResearchItem::Kind ResearchItem::kindOf(const QString& path)
{
    const QFileInfo info(path);
    const QString extension = info.suffix().toLower();
    if (extension == QLatin1String("pdf"))
        return Kind::pdf;
    static const QStringList images = {"png", "jpg", "jpeg", "heic", "gif", "tiff", "webp"};
    if (images.contains(extension))
        return info.fileName().endsWith(drawingPreviewEnding) ? Kind::drawing : Kind::image;
    if (extension == QLatin1String("md") || extension == QLatin1String("txt")) {
        // The line feed before "Zdroj: " means that the words count only at the start of a later
        // line, which is where webClipText puts them. A file that readText refuses is a note.
        const std::optional<QString> text = readText(path);
        return text && text->contains(QLatin1String("\nZdroj: ")) ? Kind::webClip : Kind::note;
    }
    if (extension == QLatin1String("drawing"))
        return Kind::drawing;
    return Kind::other;
}

ResearchItem::Kind ResearchItem::kind() const
{
    return kindOf(m_path);
}

QDateTime ResearchItem::modified() const
{
    const QFileInfo info(m_path);
    const QDateTime time = info.exists() ? info.lastModified() : QDateTime();
    // An invalid date becomes year 1, so that newest-first sorting has something to compare and
    // puts the item last.
    return time.isValid() ? time : QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC);
}

QString ResearchItem::displayName(const QString& path)
{
    // "Skica.kresba.png" becomes "Skica.kresba" here and "Skica" after the 7 characters of
    // ".kresba" are cut.
    QString name = QFileInfo(path).completeBaseName();
    // completeBaseName keeps everything before the last dot, as the design's name without
    // its extension does.
    if (name.endsWith(QLatin1String(".kresba")))
        name.chop(7);
    return name;
}

QString ResearchItem::displayName() const
{
    return displayName(m_path);
}

QString ResearchItem::symbol(Kind kind)
{
    switch (kind) {
    case Kind::pdf:
        return QStringLiteral("doc.richtext");
    case Kind::image:
        return QStringLiteral("photo");
    case Kind::webClip:
        return QStringLiteral("globe");
    case Kind::note:
        return QStringLiteral("note.text");
    case Kind::drawing:
        return QStringLiteral("pencil.tip.crop.circle");
    case Kind::other:
        break;
    }
    return QStringLiteral("doc");
}

std::optional<QString> ResearchItem::readText(const QString& path)
{
    QFile file;
    if (!RegularFile::openForReading(file, path, maxTextBytes))
        return std::nullopt;
    return TextFile::decodeUtf8(file.readAll());
}

std::optional<QImage> ResearchItem::loadImage(const QString& path, int maxWidth)
{
    constexpr qint64 maxFileBytes = 256LL * 1024 * 1024;
    constexpr qint64 maxPixels = 100'000'000;
    QFile file;
    if (!RegularFile::openForReading(file, path, maxFileBytes))
        return std::nullopt;
    QImageReader reader(&file);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (size.isValid()) {
        // Widened before multiplying, since the product of two ints could overflow. Tested before
        // decoding, so that 20000 × 6000 (120 million pixels) is refused before memory is taken
        // for it.
        if (qint64(size.width()) * size.height() > maxPixels)
            return std::nullopt;
        // Passing the picture's own height as the bound leaves the width as the limit that counts:
        // 4000 × 3000 with a maxWidth of 1000 is decoded at 1000 × 750.
        if (size.width() > maxWidth)
            reader.setScaledSize(size.scaled(maxWidth, size.height(), Qt::KeepAspectRatio));
    }
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    // Still needed after the scaled read: a format may not tell its size in advance, and size()
    // does not include the rotation that the automatic transform applies, so a tall stored picture
    // can come out wide.
    if (image.width() > maxWidth)
        image = image.scaledToWidth(maxWidth, Qt::SmoothTransformation);
    return image;
}
