/*
 * Checks the EPUB validator against archives with known faults. crafted() lets the real writer
 * build a small valid book, hands its parts to a callback that damages them, and packs the result
 * again. The main test compares the complete list of messages for each such archive. The last two
 * tests cover a raw header with a misleading name length and a container that points outside the
 * archive.
 */
#include "export/EpubValidator.h"
#include "export/DocxPackage.h"
#include "export/Epub.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QString kOpf = QStringLiteral("OEBPS/content.opf");

// A valid package of our own writer, changed by `edit` and packed again; `storedMimetype` off
// deflates the first entry.
QByteArray crafted(const std::function<void(QList<std::pair<QString, QByteArray>>&)>& edit,
                   bool storedMimetype = true)
{
    Exporter::BookSpec book;
    book.title = QStringLiteral("Zkouška");
    book.chapters = {{QStringLiteral("Jedna"), QStringLiteral("# Jedna\n\nText.")}};
    const std::optional<DocxPackage> original = Exporter::epubPackage(book);
    // A list is used rather than a map because the order of the parts matters: the parts are added
    // to the new package in list order, and one row moves the mimetype away from the front.
    QList<std::pair<QString, QByteArray>> parts;
    for (const QString& name : original->names())
        parts.append({name, original->part(name)});
    edit(parts);
    DocxPackage package;
    for (const auto& [name, bytes] : parts)
        package.setPart(name, bytes);
    // Being stored is a property of the new package and is not carried over with the bytes, so it
    // has to be set again here.
    if (storedMimetype)
        package.setStored(QStringLiteral("mimetype"));
    // A malformed part must reach the archive: the validator, not the packer, is under test.
    if (package.checkXml())
        return package.pack().value_or(QByteArray());
    // Pack the broken parts under names the check ignores, then rename them inside the bytes.
    DocxPackage renamed;
    // The alias names have the same length as the real ones, ".xhtml" and ".xhtm_" both taking six
    // bytes, so the name lengths and offsets inside the zip stay right when they are changed back.
    for (const auto& [name, bytes] : parts)
        renamed.setPart(QString(name)
                            .replace(QLatin1String(".xhtml"), QLatin1String(".xhtm_"))
                            .replace(QLatin1String(".opf"), QLatin1String(".op_")),
                        bytes);
    if (storedMimetype)
        renamed.setStored(QStringLiteral("mimetype"));
    QByteArray zip = renamed.pack().value_or(QByteArray());
    // Each name stands twice in a zip, in the local header and in the central directory. The
    // replacement changes all occurrences, which keeps the two in agreement.
    zip.replace(".xhtm_", ".xhtml");
    zip.replace(".op_", ".opf");
    return zip;
}

// Replaces all occurrences within the named part. If `from` is not found the package stays valid,
// and the row then fails because its expected message does not appear.
void replaceIn(QList<std::pair<QString, QByteArray>>& parts, const QString& name, const QByteArray& from,
               const QByteArray& to)
{
    for (auto& [partName, bytes] : parts) {
        if (partName == name)
            bytes.replace(from, to);
    }
}

void removePart(QList<std::pair<QString, QByteArray>>& parts, const QString& name)
{
    parts.removeIf([&](const auto& p) { return p.first == name; });
}

TEST(EpubValidator, FindsTheFaultsOfCraftedArchivesInOrder)
{
    using Parts = QList<std::pair<QString, QByteArray>>;
    struct Row {
        const char* name;
        QByteArray zip;
        QStringList expected;
    };
    // Each archive is built while the list is filled. Most rows carry one fault and expect exactly
    // the messages it causes; the first has none and shows that the starting package itself gives
    // no message.
    const QList<Row> rows = {
        {"our own package", crafted([](Parts&) {}), {}},
        {"deflated mimetype", crafted([](Parts&) {}, false), {"Soubor „mimetype“ je komprimovaný."}},
        {"mimetype with a line feed",
         crafted([](Parts& p) { p[0].second = "application/epub+zip\n"; }),
         {"Obsah „mimetype“ musí být přesně application/epub+zip."}},
        {"mimetype not first",
         crafted([](Parts& p) { p.move(0, 2); }),
         {"Soubor „mimetype“ není první v archivu."}},
        {"no container",
         crafted([](Parts& p) { removePart(p, QStringLiteral("META-INF/container.xml")); }),
         {"Chybí META-INF/container.xml."}},
        {"missing title and language",
         crafted([](Parts& p) {
             // Both literals must match the writer's output exactly, including the language code
             // it chose for this short book.
             replaceIn(p, kOpf, "<dc:title>Zkouška</dc:title>", "");
             replaceIn(p, kOpf, "<dc:language>cs</dc:language>", "");
         }),
         {"V metadatech chybí název (dc:title).", "V metadatech chybí jazyk (dc:language)."}},
        {"duplicate id",
         crafted([](Parts& p) { replaceIn(p, kOpf, "<item id=\"css\"", "<item id=\"title\""); }),
         {"Identifikátor „title“ je v balíčku dvakrát."}},
        {"bad spine reference",
         crafted(
             [](Parts& p) { replaceIn(p, kOpf, "<itemref idref=\"c001\"/>", "<itemref idref=\"c009\"/>"); }),
         {"Pořadí čtení odkazuje na neexistující „c009“."}},
        {"malformed XHTML",
         crafted([](Parts& p) { replaceIn(p, QStringLiteral("OEBPS/c001.xhtml"), "</body>", "</bod>"); }),
         {"c001.xhtml není platné XHTML."}},
        {"missing file",
         crafted([](Parts& p) { removePart(p, QStringLiteral("OEBPS/style.css")); }),
         {"Soubor style.css z balíčku chybí."}},
        {"href before id hides the nav",
         crafted([](Parts& p) {
             // One edit gives two messages: the item counts neither as the table of contents nor
             // as an id that the spine may refer to.
             replaceIn(p, kOpf, "<item id=\"nav\" href=\"nav.xhtml\"", "<item href=\"nav.xhtml\" id=\"nav\"");
         }),
         {"Chybí obsah (nav.xhtml s properties=\"nav\").", "Pořadí čtení odkazuje na neexistující „nav“."}},
        {"no archive at all",
         QByteArray(100, 'x'),
         {"Soubor „mimetype“ není první v archivu.", "Obsah „mimetype“ musí být přesně application/epub+zip.",
          "Chybí META-INF/container.xml."}},
        {"sixty bytes", QByteArray(60, 'x'), {"Soubor nejde přečíst."}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Comparing whole lists also catches extra messages and a changed order. The two rows of
        // plain x bytes differ by length alone: 60 bytes give the single message that the file
        // cannot be read, while 100 go on to the separate checks.
        EXPECT_EQ(EpubValidator::validateBytes(row.zip), row.expected);
    }
}

TEST(EpubValidator, ShortFileWithALongDeclaredNameIsNotReadPastItsEnd)
{
    // Builds a local file header by hand: 4 signature bytes and 22 zeros reach offset 26, where
    // the two 0xff bytes declare a name of 65535 bytes. Two zeros for the extra length complete
    // the 30-byte header.
    QByteArray bytes("PK\x03\x04", 4);
    bytes += QByteArray(22, '\0');
    bytes += char(0xff);
    bytes += char(0xff);
    bytes += QByteArray(2, '\0');
    bytes += "mimetypeXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX";
    // Of the 65 bytes left, 35 follow the header, far fewer than the declared name length, so the
    // reader has to limit itself to what is there.
    bytes.truncate(65);
    // value(0) gives an empty string for an empty list, so a missing message fails the comparison
    // instead of reading out of range.
    EXPECT_EQ(EpubValidator::validateBytes(bytes).value(0),
              QStringLiteral("Soubor „mimetype“ není první v archivu."));
}

TEST(EpubValidator, EntryNamesThatClimbOutOfTheArchiveAreNeverFollowed)
{
    const QByteArray zip = crafted([](QList<std::pair<QString, QByteArray>>& p) {
        // The container itself stays in place and readable; just the path it gives for the package
        // changes. The expected message reports that path as missing from the archive, even on a
        // system where such a file exists on disk.
        replaceIn(p, QStringLiteral("META-INF/container.xml"), "OEBPS/content.opf", "../../etc/passwd");
    });
    EXPECT_EQ(EpubValidator::validateBytes(zip),
              QStringList{QStringLiteral("Chybí balíček ../../etc/passwd.")});
}

} // namespace
