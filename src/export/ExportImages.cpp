/*
 * Finds pictures in HTML and Markdown, works out which file each one means and loads it for an
 * export. imageURL turns a source into a path by text alone; localImage and libraryPicture then
 * resolve it on disk and accept it only inside the library's root. replaceImages walks the picture
 * tags and leaves each replacement to a callback, on which resolveImages and the EPUB export are
 * built. Alternative text stays HTML-escaped all the way through, while sources are unescaped
 * before the callback sees them.
 */
#include "export/ExportImages.h"

#include "text/MarkdownHtml.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QUrl>
#include <QtEndian>
#include <cmath>

namespace Exporter {

namespace {

// Expects a path with its links already resolved, and resolves the root the same way so the two
// can be compared. The added slash keeps "/lib2/a.png" from passing as part of "/lib". A root that
// does not exist contains nothing.
bool isInside(const QString& canonicalPath, const QString& root)
{
    const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
    return !canonicalRoot.isEmpty() && canonicalPath.startsWith(canonicalRoot + QLatin1Char('/'));
}

// The pixel density a PNG states in its pHYs chunk, in pixels per metre; 0 when it states none.
// Qt's reader keeps no difference between "no density" and its own default, so the chunk is
// read here.
double pngDensity(const QByteArray& bytes)
{
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    if (!bytes.startsWith(signature))
        return 0;
    qsizetype at = signature.size();
    // Each chunk has 12 bytes around its data: 4 of length, 4 of type and 4 of checksum. Fewer
    // than that left means no further chunk.
    while (at + 12 <= bytes.size()) {
        const quint32 length = qFromBigEndian<quint32>(bytes.constData() + at);
        const QByteArray type = bytes.mid(at + 4, 4);
        // The density has to stand before the image data, so the search ends there. A length
        // greater than the whole file marks damaged data and ends it as well.
        if (type == "IDAT" || type == "IEND" || length > quint32(bytes.size()))
            return 0;
        // The 9 bytes are the horizontal density, the vertical one and a unit. Only the horizontal
        // is used.
        if (type == "pHYs" && length == 9 && at + 8 + 9 <= bytes.size()) {
            const char* data = bytes.constData() + at + 8;
            const quint32 x = qFromBigEndian<quint32>(data);
            // Unit 1 is the metre. Any other value gives just the ratio of the sides, which says
            // nothing about size.
            const bool metres = data[8] == 1;
            return metres ? double(x) : 0;
        }
        // The first chunk starts at 8, after the signature; with 13 bytes of data it puts the next
        // one at 8 + 12 + 13 = 33.
        at += 12 + qsizetype(length);
    }
    return 0;
}

} // namespace

// Matches just the one form with alt before src and nothing after it, so tags with further
// attributes are passed over. The alt may be empty, the source may not. Code that produces the
// tags must keep to this form.
const QRegularExpression& imgRegex()
{
    static const QRegularExpression pattern(QStringLiteral("<img alt=\"([^\"]*)\" src=\"([^\"]+)\">"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

// Works on text alone and does not touch the disk. The result may lie outside the library:
// "../x.png" in the folder "/lib/a" gives "/lib/x.png", but "../../x.png" gives "/x.png". Callers
// have to check it against the root before reading.
std::optional<QString> imageURL(const QString& source, const std::optional<ImageBase>& base)
{
    if (source.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
        source.startsWith(QLatin1String("https://"), Qt::CaseInsensitive) ||
        source.startsWith(QLatin1String("data:"), Qt::CaseInsensitive))
        return std::nullopt;
    // Without a library there is nothing to bound the path by, so it is not read at all.
    if (!base)
        return std::nullopt;
    const QString decoded = QUrl::fromPercentEncoding(source.toUtf8());
    if (decoded.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(decoded);
    return QDir::cleanPath(base->folder + QLatin1Char('/') + decoded);
}

std::optional<QString> libraryPicture(const QString& source, const std::optional<ImageBase>& base)
{
    const std::optional<QString> path = imageURL(source, base);
    if (!path)
        return std::nullopt;
    // The canonical path is empty for a file that does not exist. Comparing it, rather than the
    // path as written, also catches a link inside the library that leads out of it.
    const QFileInfo info(*path);
    const QString canonical = info.canonicalFilePath();
    if (canonical.isEmpty() || !info.isFile() || !isInside(canonical, base->root))
        return std::nullopt;
    return canonical;
}

// Asks the callback about each picture's source and replaces only that part, leaving the
// alternative text and brackets alone. An empty answer keeps the picture as it was.
QString relinkPictures(const QString& markdown,
                       const std::function<std::optional<QString>(const QString& source)>& relink)
{
    // "![alt](source)" on one line; the source ends at the closing parenthesis that balances.
    static const QRegularExpression picture(QStringLiteral("!\\[[^\\]\\n]*\\]\\(((?:[^()\\s]|\\([^()\\s]*\\))+)\\)"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    QString out;
    qsizetype copied = 0;
    QRegularExpressionMatchIterator it = picture.globalMatch(markdown);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const std::optional<QString> source = relink(m.captured(1));
        // copied stays where it was, so the untouched picture is carried over with the next slice
        // or with the tail.
        if (!source)
            continue;
        // Group 1 is the source alone. In "![a](b.png)" it spans 5 to 10, so "![a](" is copied,
        // the new source follows, and copying resumes at ")".
        out += QStringView(markdown).mid(copied, m.capturedStart(1) - copied);
        out += *source;
        copied = m.capturedEnd(1);
    }
    if (copied == 0)
        return markdown;
    out += QStringView(markdown).mid(copied);
    return out;
}

// Encodes the characters that would break a Markdown picture link; imageURL decodes them again. "a
// (1).png" becomes "a%20%281%29.png". The percent sign is encoded too, otherwise a name that holds
// "%20" would come back with a space. Letters beyond ASCII stay readable.
QString linkSource(const QString& path)
{
    QString out;
    for (const QChar c : path) {
        if (c.unicode() <= 0x20 || c == u'(' || c == u')' || c == u'<' || c == u'>' || c == u'%' ||
            c == u'[' || c == u']' || c == u'"' || c == u'\\' || c.unicode() == 0x7F)
            out += QLatin1Char('%') + QString::number(c.unicode(), 16).toUpper().rightJustified(2, u'0');
        else
            out += c;
    }
    return out;
}

// Loads a picture only if it is a file within the size limit and inside the root, all settled
// before any reading. Bytes whose dimensions cannot be determined are refused as well, so a
// returned image has a size that is not empty.
std::optional<LocalImage> localImage(const QString& path, const QString& root)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    if (canonical.isEmpty() || !info.isFile() || info.size() > maxImageBytes || !isInside(canonical, root))
        return std::nullopt;
    QFile file(canonical);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    const QSizeF points = imagePoints(bytes);
    if (points.isEmpty())
        return std::nullopt;
    return LocalImage{canonical, points, std::move(bytes)};
}

// Goes by the content and not by the file's extension. PNG, JPEG and GIF keep their original
// bytes; any other format that Qt can decode is re-encoded as PNG, and the rest gives nothing.
std::optional<CoreImage> coreImage(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const QByteArray format = QImageReader::imageFormat(&buffer);
    if (format == "png")
        return CoreImage{QStringLiteral("png"), QStringLiteral("image/png"), bytes};
    if (format == "jpeg" || format == "jpg")
        return CoreImage{QStringLiteral("jpg"), QStringLiteral("image/jpeg"), bytes};
    if (format == "gif")
        return CoreImage{QStringLiteral("gif"), QStringLiteral("image/gif"), bytes};
    const QImage decoded = QImage::fromData(bytes);
    QByteArray png;
    QBuffer out(&png);
    if (decoded.isNull() || !out.open(QIODevice::WriteOnly) || !decoded.save(&out, "PNG"))
        return std::nullopt;
    return CoreImage{QStringLiteral("png"), QStringLiteral("image/png"), png};
}

// The size in points, 72 to the inch, or an empty size when the bytes are no readable picture. The
// horizontal density scales both sides, so the proportions hold.
QSizeF imagePoints(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QSize pixels = reader.size();
    if (!reader.canRead() || pixels.isEmpty())
        return {};
    // Pixels per metre are whole numbers, so 72 dpi is stored as 2835: the density is read back
    // in whole dots per inch.
    const double dpi = std::round(pngDensity(bytes) * 0.0254);
    // With no stated density a pixel counts as a point.
    if (dpi <= 0)
        return QSizeF(pixels);
    // At 5906 pixels per metre the density rounds to 150 dpi and the scale is 0.48, so 300 pixels
    // become 144 points.
    const double scale = 72.0 / dpi;
    return QSizeF(pixels.width() * scale, pixels.height() * scale);
}

// The callback gets the whole match, the alt still escaped and the source unescaped. What it
// returns goes in as it is and is not searched again, so it must be finished HTML.
QString replaceImages(const QString& html,
                      const std::function<QString(const QRegularExpressionMatch& tag, const QString& alt,
                                                  const QString& source)>& replace)
{
    QString out;
    qsizetype copied = 0;
    QRegularExpressionMatchIterator it = imgRegex().globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        out += QStringView(html).mid(copied, match.capturedStart() - copied);
        copied = match.capturedEnd();
        out += replace(match, match.captured(1), unescapeHtml(match.captured(2)));
    }
    // A match cannot end at 0, so this means no tag was found.
    if (copied == 0)
        return html;
    out += QStringView(html).mid(copied);
    return out;
}

QString resolveImages(const QString& html, const std::optional<ImageBase>& base, ImageMode mode)
{
    return replaceImages(
        html, [&](const QRegularExpressionMatch& tag, const QString& alt, const QString& source) -> QString {
            const std::optional<QString> path = imageURL(source, base);
            // Web and data sources, and every source when there is no base, keep their original
            // tag. Past this point base is known to be set.
            if (!path)
                return tag.captured(0);
            const std::optional<LocalImage> image = localImage(*path, base->root);
            // A file name is plain text and needs escaping before it can stand in for the alt,
            // which is escaped already.
            if (!image)
                return imagePlaceholder(alt.isEmpty() ? TextTools::escapeHtml(QFileInfo(*path).fileName())
                                                      : alt);
            QString out = QStringLiteral("<img alt=\"") + alt + QStringLiteral("\" src=\"");
            if (mode.kind == ImageMode::Kind::dataURI)
                return out + QStringLiteral("data:") + mimeType(image->path) + QStringLiteral(";base64,") +
                       QString::fromLatin1(image->bytes.toBase64()) + QStringLiteral("\">");
            const double w = image->points.width();
            const double h = image->points.height();
            // Pictures are only ever made smaller: 800 by 600 with a maximum of 400 is shown as
            // 400 by 300, and a narrower one keeps its size. Fractions are cut off when the
            // numbers are written.
            const double shownWidth = std::min(mode.maxWidth, w);
            const double shownHeight = w > 0 ? h * shownWidth / w : shownWidth * 0.66;
            return out +
                   TextTools::escapeHtml(QUrl::fromLocalFile(image->path).toString(QUrl::FullyEncoded)) +
                   QStringLiteral("\" width=\"") + QString::number(qint64(shownWidth)) +
                   QStringLiteral("\" height=\"") + QString::number(qint64(shownHeight)) +
                   QStringLiteral("\">");
        });
}

// The name goes into the markup unchanged, so the caller must have escaped it.
QString imagePlaceholder(const QString& escapedName)
{
    return QStringLiteral("<em>[") + QCoreApplication::translate("Exporter", "obrázek") +
           QStringLiteral(": ") + escapedName + QStringLiteral("]</em>");
}

QString unescapeHtml(QString text)
{
    if (!text.contains(QLatin1Char('&')))
        return text;
    // The ampersand has to come last. Done first, "&amp;lt;" would turn into "&lt;" and then into
    // "<", though it stands for the text "&lt;".
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text;
}

// Goes by the extension alone, in any letter case, and calls anything it does not know a PNG.
QString mimeType(const QString& path)
{
    const QString extension = QFileInfo(path).suffix().toLower();
    if (extension == QLatin1String("jpg") || extension == QLatin1String("jpeg"))
        return QStringLiteral("image/jpeg");
    if (extension == QLatin1String("gif"))
        return QStringLiteral("image/gif");
    if (extension == QLatin1String("svg"))
        return QStringLiteral("image/svg+xml");
    if (extension == QLatin1String("webp"))
        return QStringLiteral("image/webp");
    if (extension == QLatin1String("heic"))
        return QStringLiteral("image/heic");
    return QStringLiteral("image/png");
}

} // namespace Exporter
