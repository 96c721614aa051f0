/*
 * Stores pasted bytes and dropped files as images of a group and checks the stored name, the bytes
 * and the Markdown link that comes back. Dropped files are first made in a "plocha" folder, then
 * ImageFolder::store puts them into ".obrazky" under the folder it is given. The link is read back
 * through SheetImages, so the writing and the reading of links must agree on the escaping. The
 * time is passed in as a fixed value, which makes the names of pasted images predictable.
 */
#include "library/ImageFolder.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ImageFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Román")));
    }

    QString dropFile(const QString& name, const QByteArray& bytes = "JPEG") const
    {
        const QString path = dir.filePath(QStringLiteral("plocha/") + name);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // The file is closed as it goes out of scope here, so its bytes are on disk before the
        // caller uses the path.
        return path;
    }

    QByteArray stored(const QString& relPath) const
    {
        QFile file(dir.filePath(relPath));
        // The text for a missing file differs from the bytes the tests write, so a missing image
        // cannot pass for an empty or a correct one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(chybí)");
    }

    // The linked file as the library reads the link when the sheet moves.
    static QString linkedName(const QString& link)
    {
        const QStringList names = SheetImages::linkedNames(link);
        EXPECT_EQ(names.size(), 1) << link.toStdString();
        // The match must cover the whole link: one that stopped at a bracket inside the name would
        // be shorter, and no match at all gives 0.
        EXPECT_EQ(SheetImages::imageLinkRe().match(link).capturedLength(), link.size()) << link.toStdString();
        return names.value(0);
    }

    QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/vellora-images-XXXXXX")};
    const QDateTime now = QDateTime(QDate(2026, 3, 1), QTime(14, 5, 9));
};

TEST_F(ImageFolderTest, TwoPastesInOneSecondGetDistinctNames)
{
    const QString group = dir.filePath(QStringLiteral("Román"));
    const auto first =
        ImageFolder::store(group, LibraryImageSource::bytes("PNG1", QStringLiteral("png")), now);
    // Same group, same second: the time 14:05:09 gives "140509" for both, so the second name takes
    // "-2" before the extension and the first image keeps its bytes.
    const auto second =
        ImageFolder::store(group, LibraryImageSource::bytes("PNG2", QStringLiteral("png")), now);
    ASSERT_TRUE(first.ok() && second.ok());
    EXPECT_EQ(first.link, QStringLiteral("![obrázek](.obrazky/obrazek-2026-03-01-140509.png)"));
    EXPECT_EQ(second.link, QStringLiteral("![obrázek](.obrazky/obrazek-2026-03-01-140509-2.png)"));
    EXPECT_EQ(stored(QStringLiteral("Román/.obrazky/obrazek-2026-03-01-140509.png")), "PNG1");
    EXPECT_EQ(stored(QStringLiteral("Román/.obrazky/obrazek-2026-03-01-140509-2.png")), "PNG2");
}

TEST_F(ImageFolderTest, DroppedFilesKeepTheirNameAndTheLinkReadsBackAsIt)
{
    struct Case {
        const char* dropped;
        const char* storedName;
        const char* link;
    };
    // The file name keeps its brackets and percent signs, and the link escapes them: "(1)" becomes
    // "%281%29" and "%" becomes "%25", while accented letters stay as they are. In the link's
    // label, underscores and hyphens turn into spaces and square brackets into round ones. The
    // extension is lowercased, and a name with nothing usable left, such as "?*", becomes "Bez
    // názvu".
    const Case cases[] = {
        {"Můj obrázek (1).JPG", "Můj obrázek (1).jpg",
         "![Můj obrázek (1)](.obrazky/Můj%20obrázek%20%281%29.jpg)"},
        {"mapa_kraje-sever.png", "mapa_kraje-sever.png",
         "![mapa kraje sever](.obrazky/mapa_kraje-sever.png)"},
        {"100% hotovo.png", "100% hotovo.png", "![100% hotovo](.obrazky/100%25%20hotovo.png)"},
        {"obálka [v2].png", "obálka [v2].png", "![obálka (v2)](.obrazky/obálka%20%5Bv2%5D.png)"},
        {"]obr[.gif", "]obr[.gif", "![)obr(](.obrazky/%5Dobr%5B.gif)"},
        {"?*.png", "Bez názvu.png", "![Bez názvu](.obrazky/Bez%20názvu.png)"},
    };
    // The rows share one ".obrazky" folder and their stored names differ, so none is numbered
    // here; the images stay there for the second drop below.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dropped);
        const QString source = dropFile(QString::fromUtf8(c.dropped));
        const auto result = ImageFolder::store(dir.path(), LibraryImageSource::file(source), now);
        ASSERT_TRUE(result.ok()) << result.error.toStdString();
        EXPECT_EQ(result.link, QString::fromUtf8(c.link));
        EXPECT_EQ(linkedName(result.link), QString::fromUtf8(c.storedName));
        EXPECT_EQ(stored(QStringLiteral(".obrazky/") + QString::fromUtf8(c.storedName)), "JPEG");
    }
    // Decomposed accents are stored composed; a second drop of the name gets "-2".
    const QString decomposed =
        dropFile(QStringLiteral("Můj obrázek (1).JPG").normalized(QString::NormalizationForm_D));
    // The "-2" shows that the decomposed name was taken as equal to the composed one stored by the
    // first row. The label shows it as " 2", since hyphens become spaces there.
    const auto again = ImageFolder::store(dir.path(), LibraryImageSource::file(decomposed), now);
    EXPECT_EQ(again.link, QStringLiteral("![Můj obrázek (1) 2](.obrazky/Můj%20obrázek%20%281%29-2.jpg)"));
}

TEST_F(ImageFolderTest, AVanishedSourceIsAFailureWithTheReason)
{
    const auto result = ImageFolder::store(
        dir.path(), LibraryImageSource::file(dir.filePath(QStringLiteral("není.png"))), now);
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(result.link.isEmpty());
    // A failed store must not leave an empty image behind under the name the source would have
    // had.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral(".obrazky/není.png"))));
}

} // namespace
