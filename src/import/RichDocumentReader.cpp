/*
 * Opens a rich document and passes it to the reader for its format. read() loads the file,
 * compares its first bytes with known signatures and falls back to the suffix only for HTML.
 * Packages and web archives take one more step, in zipped() and webArchive(), to find the content
 * that decides or holds the text.
 */
#include "import/RichDocumentReader.h"

#include "import/BinaryPlist.h"
#include "import/DocConverter.h"
#include "import/DocxReader.h"
#include "import/HtmlReader.h"
#include "import/OdtReader.h"
#include "import/ReadFailure.h"
#include "import/RtfReader.h"
#include "platform/ZipReader.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QVariantMap>

namespace RichDocumentReader {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("RichDocumentReader", text);
}

std::optional<QByteArray> readBytes(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return readFailure(error, file.errorString());
    // Checked before readAll(), so a file over the limit never reaches memory.
    if (file.size() > maxFileBytes)
        return readFailure(error, tr("Soubor je příliš velký."));
    return file.readAll();
}

std::optional<AttributedText> webArchive(const QByteArray& bytes, QString* error)
{
    const std::optional<QVariant> root = BinaryPlist::parse(bytes);
    // A failed parse gives an empty map, so it ends in the same refusal below as an archive
    // without its main resource.
    const QVariantMap main =
        root ? root->toMap().value(QStringLiteral("WebMainResource")).toMap() : QVariantMap();
    const QVariant data = main.value(QStringLiteral("WebResourceData"));
    if (data.typeId() != QMetaType::QByteArray)
        return readFailure(error, tr("Webový archiv nelze přečíst."));
    return HtmlReader::read(data.toByteArray(),
                            main.value(QStringLiteral("WebResourceTextEncodingName")).toString());
}

std::optional<AttributedText> zipped(const QByteArray& bytes, QString* error)
{
    const ZipReader zip(bytes);
    // A package that holds both parts counts as Word, and so does one with neither; DocxReader
    // then has to judge it.
    if (zip.contains(QStringLiteral("content.xml")) && !zip.contains(QStringLiteral("word/document.xml")))
        return OdtReader::read(bytes, error);
    return DocxReader::read(bytes, error);
}

} // namespace

std::optional<AttributedText> read(const QString& path, QString* error)
{
    const QFileInfo info(path);
    // An RTFD package is a folder holding the text as "TXT.rtf" beside its pictures.
    const QString file = info.isDir() ? path + QStringLiteral("/TXT.rtf") : path;
    const std::optional<QByteArray> bytes = readBytes(file, error);
    if (!bytes)
        return std::nullopt;
    if (bytes->startsWith("{\\rtf"))
        return RtfReader::read(*bytes, error);
    if (bytes->startsWith("bplist00"))
        return webArchive(*bytes, error);
    if (bytes->startsWith("PK\x03\x04"))
        return zipped(*bytes, error);
    if (bytes->startsWith("\xD0\xCF\x11\xE0")) {
        // The converter gets the path, not the bytes already read.
        const std::optional<QByteArray> docx = DocConverter::toDocx(path, error);
        return docx ? DocxReader::read(*docx, error) : std::nullopt;
    }
    const QString suffix = info.suffix().toLower();
    // The first 1024 bytes are enough to look for a tag. The byte order mark goes before trimming,
    // because trimmed() does not take it for white space and '<' would not come first.
    QByteArray start = bytes->left(1024);
    if (start.startsWith("\xEF\xBB\xBF"))
        start.remove(0, 3);
    start = start.trimmed();
    if (suffix == QLatin1String("html") || suffix == QLatin1String("htm") || start.startsWith('<'))
        return HtmlReader::read(*bytes);
    return readFailure(error, tr("Formát dokumentu nelze rozpoznat."));
}

} // namespace RichDocumentReader
