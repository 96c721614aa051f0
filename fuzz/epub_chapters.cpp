// libFuzzer target for the EPUB writer's pages: any text, read as UTF-8, is a chapter of a
// one-chapter book (its first line the chapter's title), and every XHTML page and the package
// document of the EPUB must be well-formed XML with namespaces, as reading systems and
// EPUBCheck parse them: the Markdown renderer's tags may not cross, and nothing XML cannot hold
// may reach a page.
#include "FuzzSupport.h"
#include "export/Epub.h"
#include "platform/Settings.h"

#include <QDir>
#include <QXmlStreamReader>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The export style is read from the settings; the run gets a file of its own.
    Settings::useFile(QDir::temp().filePath(QStringLiteral("vellora-fuzz-epub-settings.ini")));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 64 * 1024)
        return 0;
    const QString markdown = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    Exporter::BookSpec book;
    book.title = markdown.section(QLatin1Char('\n'), 0, 0);
    book.author = QStringLiteral("A & B <C>");
    book.chapters.append({book.title, markdown, std::nullopt});
    const std::optional<DocxPackage> package = Exporter::epubPackage(book);
    if (!package)
        FuzzSupport::fail("no package");
    for (const QString& name : package->names()) {
        if (!name.endsWith(QLatin1String(".xhtml")) && !name.endsWith(QLatin1String(".opf")))
            continue;
        QXmlStreamReader xml(package->part(name));
        while (!xml.atEnd())
            xml.readNext();
        if (xml.hasError())
            FuzzSupport::fail("malformed page", name + QStringLiteral(": ") + xml.errorString() +
                                                    QStringLiteral("\n") +
                                                    QString::fromUtf8(package->part(name)));
    }
    return 0;
}
