/*
 * Checks how a sheet's first image is found, loaded at thumbnail size and cached. The path goes
 * from the sheet's text through targetPath to a file, which load reads directly, or which the
 * shared instance fetches in the background and announces with its ready signal. Files that could
 * block, never end or unpack to a huge picture have to be refused. The fixture's temporary folder
 * holds the images, pipes and broken files used here.
 */
#include "NavigationFixture.h"

#include "navigation/SheetThumbnail.h"

#include <QBuffer>
#include <QImage>
#include <QSignalSpy>
#include <sys/stat.h>

namespace {

// The CRC of a PNG chunk (type and data).
quint32 pngCrc(const char* bytes, int length)
{
    // The register starts as all ones and is inverted at the end, as the PNG standard requires.
    quint32 crc = 0xffffffffu;
    for (int i = 0; i < length; ++i) {
        // The cast to an unsigned byte stops a negative char from being sign-extended into the
        // upper 24 bits.
        crc ^= quint8(bytes[i]);
        // The term 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
        // polynomial is mixed in without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

class SheetThumbnailTest : public NavigationFixture {
protected:
    QString writeImage(const QString& relPath, const QSize& size) const
    {
        const QString path = dir.filePath(relPath);
        QDir().mkpath(QFileInfo(path).path());
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::red);
        // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
        // function that returns a QString.
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }
};

TEST_F(SheetThumbnailTest, TargetResolvesAgainstTheSheetsFolder)
{
    const QString base = dir.filePath(QStringLiteral("Román"));
    struct Case {
        QString text;
        std::optional<QString> path;
    };
    // In order: "%20" is decoded to a blank and the path joined to the base folder; an absolute
    // path stays as it is and the first of two images wins; no image gives nothing; a line break
    // inside the brackets is no match; an image behind 20000 other characters is not found.
    const QList<Case> cases = {
        {"# A\n![obr](img/a%20b.png)\n", QDir::cleanPath(base + "/img/a b.png")},
        {"![](/tmp/p.png) ![](druhy.png)", QStringLiteral("/tmp/p.png")},
        {"bez obrázku", std::nullopt},
        {"![alt\n](x.png)", std::nullopt},
        {QString(20000, QLatin1Char('x')) + "![](late.png)", std::nullopt},
    };
    for (const Case& c : cases) {
        LibrarySheet* sheet = addSheet(QStringLiteral("Román/a.md"), c.text);
        // The message is cut to 40 characters because the last case is over 20000 long.
        EXPECT_EQ(SheetThumbnail::targetPath(*sheet, base), c.path) << c.text.left(40).toStdString();
    }
    LibrarySheet* sealed = addSheet(QStringLiteral("Román/b.md"), QStringLiteral("![](x.png)"));
    // The text does contain an image link, but a sealed sheet gives no path.
    sealed->setSealed(true);
    EXPECT_FALSE(SheetThumbnail::targetPath(*sealed, base));
}

TEST_F(SheetThumbnailTest, LoadsRegularImagesScaledToTheShorterSide)
{
    const std::optional<QImage> wide = SheetThumbnail::load(writeImage("img/wide.png", QSize(600, 300)));
    ASSERT_TRUE(wide);
    // The shorter side becomes 120: 300 shrinks by 2.5, so 600 becomes 240. The small image below
    // is enlarged by 4, from 30 × 60 to 120 × 240.
    EXPECT_EQ(wide->size(), QSize(240, 120));
    const std::optional<QImage> small = SheetThumbnail::load(writeImage("img/small.png", QSize(30, 60)));
    ASSERT_TRUE(small);
    EXPECT_EQ(small->size(), QSize(120, 240));
}

TEST_F(SheetThumbnailTest, RefusesWhatIsNoSmallRegularImage)
{
    const QString fifo = dir.filePath(QStringLiteral("fifo.png"));
    // Opening a pipe for reading normally blocks until someone writes to it. Nobody does here, so
    // a loader that simply opened the path would hang the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_FALSE(SheetThumbnail::load(fifo));
    // A device that delivers bytes without end, so reading to the end of the file would not
    // finish.
    EXPECT_FALSE(SheetThumbnail::load(QStringLiteral("/dev/zero")));
    EXPECT_FALSE(SheetThumbnail::load(dir.path()));
    EXPECT_FALSE(SheetThumbnail::load(dir.filePath(QStringLiteral("chybi.png"))));
    writeFile(QStringLiteral("text.png"), "not an image");
    EXPECT_FALSE(SheetThumbnail::load(dir.filePath(QStringLiteral("text.png"))));

    // A tiny file whose header claims 30000 × 30000 pixels is refused before decoding.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImage(1, 1, QImage::Format_RGB32).save(&buffer, "PNG");
    const auto put32 = [&](int at, quint32 value) {
        // Writes the number with the highest byte first, as PNG stores it: 30000 is 0x7530 and
        // becomes 00 00 75 30.
        for (int i = 0; i < 4; ++i)
            png[at + i] = char((value >> (24 - 8 * i)) & 0xff);
    };
    // The 8 bytes of signature, 4 of length and 4 of chunk type put the width at 16 and the height
    // at 20. The header data is 13 bytes long, so its CRC follows at 29.
    put32(16, 30000);
    put32(20, 30000);
    // The CRC covers the 4 type bytes and 13 data bytes from offset 12. It has to be computed
    // after both sizes are written, or the file could be refused for a bad checksum instead of for
    // its size.
    put32(29, pngCrc(png.constData() + 12, 17));
    writeFile(QStringLiteral("huge.png"), png);
    EXPECT_FALSE(SheetThumbnail::load(dir.filePath(QStringLiteral("huge.png"))));
}

TEST_F(SheetThumbnailTest, ImagesLoadOffTheMainThreadOnceEach)
{
    writeImage(QStringLiteral("Román/img/obr.png"), QSize(200, 200));
    const QString base = dir.filePath(QStringLiteral("Román"));
    LibrarySheet* first = addSheet(QStringLiteral("Román/a.md"), QStringLiteral("![](img/obr.png)"));
    LibrarySheet* second = addSheet(QStringLiteral("Román/b.md"), QStringLiteral("![x](img/obr.png)"));
    LibrarySheet* fifoSheet = addSheet(QStringLiteral("Román/c.md"), QStringLiteral("![](fifo.png)"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(base + "/fifo.png").constData(), 0600), 0);

    SheetThumbnail& thumbnails = SheetThumbnail::instance();
    // The spy is connected before the first request, so no signal is missed.
    QSignalSpy ready(&thumbnails, &SheetThumbnail::ready);
    // A first request returns nothing at once; the result comes with the signal.
    EXPECT_FALSE(thumbnails.image(*first, base));
    EXPECT_FALSE(thumbnails.image(*second, base));
    EXPECT_FALSE(thumbnails.image(*fifoSheet, base));
    // wait reports only signals that arrive while it runs, so the count covers one that came
    // earlier.
    EXPECT_TRUE(ready.wait(5000) || ready.count() > 0);
    // Three sheets name two different paths, the image and the pipe, so two signals are awaited.
    while (ready.count() < 2)
        ASSERT_TRUE(ready.wait(5000));
    const std::optional<QImage> image = thumbnails.image(*second, base);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), QSize(120, 120));
    // A refused file is remembered as missing, and asking again still gives no image.
    EXPECT_TRUE(thumbnails.isMissing(base + "/fifo.png"));
    EXPECT_FALSE(thumbnails.image(*fifoSheet, base));
}

} // namespace
