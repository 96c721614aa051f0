/*
 * Checks how image tags in exported HTML are rewritten, either to sized file URLs or to inlined
 * base64 data, and which local files may be used for that. All but the last test share a fixture
 * that fills a temporary library with sample pictures and keeps a second directory outside it.
 * Results are compared as whole strings, so attribute order and escaping matter.
 */
#include "ExportTestFiles.h"

#include "export/ExportImages.h"

#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

using namespace ExportTestFiles;
using Exporter::ImageMode;

namespace {

class ExportImages : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal assertion in SetUp keeps the test body from running, so no test works on
        // directories that were not created.
        ASSERT_TRUE(library.isValid() && elsewhere.isValid());
        folder = library.filePath(QStringLiteral("Kniha"));
        // Relative sources start from the folder, while the library root one level up is the limit
        // for what may be shown.
        base = Exporter::ImageBase{folder, library.path()};
        writeFile(folder + "/obr a.png", imageBytes(1000, 500));
        writeFile(folder + "/maly.png", imageBytes(300, 200));
        // 600 × 300 pixels at 144 dpi are 300 × 150 points.
        writeFile(folder + "/retina.png", imageBytes(600, 300, "PNG", 144));
        writeFile(folder + "/foto.JPG", imageBytes(40, 20, "JPEG"));
        writeFile(folder + "/rozbity.png", "toto není obrázek");
        writeFile(folder + "/poznamky.txt", "jen text");
        writeFile(elsewhere.filePath("tajne.png"), imageBytes(10, 10));
        // The link's own path lies inside the library and only its target is outside, so comparing
        // unresolved paths would accept it.
        ASSERT_TRUE(QFile::link(elsewhere.filePath("tajne.png"), folder + "/odkaz.png"));
    }

    static QString tag(const QString& alt, const QString& src)
    {
        // The two-argument arg() substitutes in one pass, so the "%20" in a source such as
        // "obr%20a.png" is not taken for a place marker.
        return QStringLiteral("<img alt=\"%1\" src=\"%2\">").arg(alt, src);
    }

    QString fileTag(const QString& alt, const QString& name, int w, int h) const
    {
        // The encoded URL may bring in "%20", yet the later arg() calls fill the lowest-numbered
        // marker first: %3 takes the width and %4 the height.
        return QStringLiteral("<img alt=\"%1\" src=\"%2\" width=\"%3\" height=\"%4\">")
            .arg(alt, QUrl::fromLocalFile(folder + "/" + name).toString(QUrl::FullyEncoded))
            .arg(w)
            .arg(h);
    }

    // Both directories are deleted with the fixture object, which GoogleTest creates anew for each
    // test.
    QTemporaryDir library;
    QTemporaryDir elsewhere;
    QString folder;
    Exporter::ImageBase base;
};

} // namespace

TEST_F(ExportImages, FileModeSizesLocalPicturesAndReplacesWhatCannotBeShown)
{
    // 460 caps the width and the height follows in proportion: 1000 × 500 becomes 460 × 230, while
    // 300 × 200 is not enlarged.
    const auto file = ImageMode::fileURL(460);
    // Two "../" steps climb from the folder past the library root to the directory holding it,
    // where the second temporary directory is expected too.
    const QString secret = elsewhere.filePath("tajne.png");
    const struct {
        const char* name;
        QString in;
        QString out;
    } cases[] = {
        {"percent-encoded space", tag("a", "obr%20a.png"), fileTag("a", "obr a.png", 460, 230)},
        {"smaller than the column", tag("m", "maly.png"), fileTag("m", "maly.png", 300, 200)},
        {"144 dpi", tag("r", "retina.png"), fileTag("r", "retina.png", 300, 150)},
        {"web source", tag("w", "http://example.com/a.png"), tag("w", "http://example.com/a.png")},
        {"data source", tag("d", "data:image/png;base64,AAAA"), tag("d", "data:image/png;base64,AAAA")},
        {"missing, empty alt", tag("", "chybi.png"), "<em>[obrázek: chybi.png]</em>"},
        {"missing, alt", tag("Mapa", "chybi.png"), "<em>[obrázek: Mapa]</em>"},
        {"undecodable", tag("R", "rozbity.png"), "<em>[obrázek: R]</em>"},
        {"../ outside the library", tag("", "../../" + QFileInfo(secret).dir().dirName() + "/tajne.png"),
         "<em>[obrázek: tajne.png]</em>"},
        {"absolute path outside", tag("T", secret), "<em>[obrázek: T]</em>"},
        {"absolute path inside", tag("m", folder + "/maly.png"), fileTag("m", "maly.png", 300, 200)},
        {"link leading outside", tag("L", "odkaz.png"), "<em>[obrázek: L]</em>"},
        {"other attribute order", "<img src=\"maly.png\" alt=\"x\">", "<img src=\"maly.png\" alt=\"x\">"},
        {"no picture", "<p>text</p>", "<p>text</p>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Exporter::resolveImages("<p>" + c.in + "</p>", base, file), "<p>" + c.out + "</p>");
    }
}

TEST_F(ExportImages, DataModeEmbedsOnlyPicturesInsideTheLibrary)
{
    QFile png(folder + "/maly.png");
    ASSERT_TRUE(png.open(QIODevice::ReadOnly));
    const QString inlined = "data:image/png;base64," + QString::fromLatin1(png.readAll().toBase64());
    QFile jpg(folder + "/foto.JPG");
    ASSERT_TRUE(jpg.open(QIODevice::ReadOnly));
    const QString jpeg = "data:image/jpeg;base64," + QString::fromLatin1(jpg.readAll().toBase64());
    const auto data = ImageMode::dataURI();

    // The expected data is the base64 of the untouched file bytes, so a re-encoded picture would
    // fail here, as would added width and height attributes.
    EXPECT_EQ(Exporter::resolveImages(tag("m", "maly.png") + " a " + tag("f", "foto.JPG"), base, data),
              tag("m", inlined) + " a " + tag("f", jpeg));
    // This file exists inside the library but is no picture, so it gets the placeholder.
    EXPECT_EQ(Exporter::resolveImages(tag("P", "poznamky.txt"), base, data), "<em>[obrázek: P]</em>");
    EXPECT_EQ(Exporter::resolveImages(tag("", "odkaz.png"), base, data), "<em>[obrázek: odkaz.png]</em>");
}

TEST_F(ExportImages, WithoutABaseNothingLocalIsResolved)
{
    // No library bounds the path, so not even an absolute one is read.
    for (const QString& source : {QStringLiteral("maly.png"), folder + "/maly.png"}) {
        EXPECT_FALSE(Exporter::imageURL(source, std::nullopt));
        // Without a base the tag stays as it was, rather than turning into a placeholder.
        EXPECT_EQ(Exporter::resolveImages(tag("m", source), std::nullopt, ImageMode::dataURI()),
                  tag("m", source));
    }
    EXPECT_EQ(Exporter::imageURL("obr%20a.png", base), folder + "/obr a.png");
    // An absolute path is only normalised at this step, even when it lies outside the library.
    EXPECT_EQ(Exporter::imageURL("/x/../y.png", base), "/y.png");
}

TEST_F(ExportImages, OversizedFilesAreNotRead)
{
    QByteArray big = imageBytes(10, 10);
    // The file still starts with a complete PNG and exceeds the limit by exactly that PNG's
    // length, so size is what rules it out.
    big.append(QByteArray(Exporter::maxImageBytes, '\0'));
    writeFile(folder + "/velky.png", big);
    EXPECT_FALSE(Exporter::localImage(folder + "/velky.png", library.path()));
    EXPECT_TRUE(Exporter::localImage(folder + "/maly.png", library.path()));
}

TEST(ExportImageTypes, MimeTypesFollowTheExtension)
{
    // Case is ignored, and an extension without a mapping, or none at all, falls back to
    // image/png.
    const struct {
        const char* path;
        const char* mime;
    } cases[] = {
        {"a.jpg", "image/jpeg"},  {"a.JPG", "image/jpeg"},    {"a.jpeg", "image/jpeg"},
        {"a.gif", "image/gif"},   {"a.svg", "image/svg+xml"}, {"a.webp", "image/webp"},
        {"a.HEIC", "image/heic"}, {"a.tiff", "image/png"},    {"bez-pripony", "image/png"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Exporter::mimeType(c.path), c.mime) << c.path;
}
