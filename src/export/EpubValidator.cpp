/*
 * Checks an EPUB held in memory and gathers its problems as messages. The first entry is judged
 * from the raw bytes, because its position and compression matter there; everything else is read
 * through the archive by name. The checks follow the path a reader takes: container, package
 * document, manifest, then spine. A missing container or package ends the run, as nothing further
 * can be located, while other problems are added to the list and checking goes on.
 */
#include "export/EpubValidator.h"

#include "import/NestingLimit.h"
#include "platform/TextFile.h"
#include "platform/ZipReader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>
#include <QtEndian>

namespace EpubValidator {

namespace {

// Nothing when the bytes are well-formed XML; else the problem, `notXml` with the file's name
// or, for nesting past the readers' limit, the name and the limit.
std::optional<QString> xmlProblem(const QByteArray& bytes, const QString& name, const QString& notXml)
{
    BoundedXmlReader reader(bytes);
    // Prefixes are left unresolved, so an undeclared one is not reported; only the well-formedness
    // of the markup counts here.
    reader.setNamespaceProcessing(false);
    // The content is of no interest, but an error shows up only when the reader gets to it, so
    // everything is read through.
    while (!reader.atEnd())
        reader.readNext();
    // Asked before the general error, so a file refused for its nesting gets the message that
    // names the limit.
    if (reader.tooDeep())
        return name + QStringLiteral(": ") + NestingLimit::refusal();
    if (reader.hasError())
        return notXml.arg(name);
    return std::nullopt;
}

// Reads the header of the first ZIP entry at its fixed offsets: signature at 0, compression method
// at 8, name length at 26, name from 30. The caller must supply at least 28 bytes, since the
// numbers are read without a check of their own. At most one problem is returned.
QStringList firstEntryProblems(const QByteArray& bytes)
{
    // 80 bytes cover the 30 of the header and up to 50 of the name, far more than the 8 of
    // "mimetype".
    const QByteArray head = bytes.left(80);
    const bool signature = head.startsWith(QByteArrayLiteral("PK\x03\x04"));
    const quint16 method = qFromLittleEndian<quint16>(head.constData() + 8);
    const quint16 nameLength = qFromLittleEndian<quint16>(head.constData() + 26);
    // Read only as far as the data goes: a short file with a long declared name has no name.
    const QByteArray nameBytes = head.mid(30, std::min<qsizetype>(nameLength, 50));
    const bool ascii =
        std::all_of(nameBytes.cbegin(), nameBytes.cend(), [](char c) { return uchar(c) < 0x80; });
    const bool named =
        nameBytes.size() == std::min<qsizetype>(nameLength, 50) && ascii && nameBytes == "mimetype";
    if (!signature || !named)
        return {QCoreApplication::translate("EpubValidator", "Soubor „mimetype“ není první v archivu.")};
    // Method 0 means stored. This is looked at only once the entry is known to be the right one,
    // since the method of another entry would say nothing.
    if (method != 0)
        return {QCoreApplication::translate("EpubValidator", "Soubor „mimetype“ je komprimovaný.")};
    return {};
}

} // namespace

QStringList validate(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QCoreApplication::translate("EpubValidator", "Soubor nejde přečíst.")};
    return validateBytes(file.readAll());
}

QStringList validateBytes(const QByteArray& bytes)
{
    // Also guards firstEntryProblems, which reads at fixed offsets without testing the length.
    if (bytes.size() <= 60)
        return {QCoreApplication::translate("EpubValidator", "Soubor nejde přečíst.")};
    QStringList problems = firstEntryProblems(bytes);
    const ZipReader archive(bytes);
    // Gives nothing both when the entry cannot be read and when its decoding yields nothing, so
    // callers treat the two alike.
    auto text = [&archive](const QString& name) -> std::optional<QString> {
        const std::optional<QByteArray> raw = archive.read(name);
        return raw ? TextFile::decodeUtf8(*raw) : std::nullopt;
    };

    const std::optional<QString> mimetype = text(QStringLiteral("mimetype"));
    // Compared whole, so even a trailing line break counts as a problem.
    if (!mimetype || *mimetype != QLatin1String("application/epub+zip"))
        problems << QCoreApplication::translate("EpubValidator",
                                                "Obsah „mimetype“ musí být přesně application/epub+zip.");

    static const QRegularExpression fullPath(QStringLiteral("full-path=\"([^\"]+)\""),
                                             QRegularExpression::UseUnicodePropertiesOption);
    const std::optional<QString> container = text(QStringLiteral("META-INF/container.xml"));
    const QRegularExpressionMatch rootfile =
        container ? fullPath.match(*container) : QRegularExpressionMatch();
    // Reached both when the container is absent and when it names no package; either way there is
    // no path to go on with.
    if (!rootfile.hasMatch()) {
        problems << QCoreApplication::translate("EpubValidator", "Chybí META-INF/container.xml.");
        return problems;
    }
    const QString packagePath = rootfile.captured(1);
    const std::optional<QString> package = text(packagePath);
    if (!package) {
        problems << QCoreApplication::translate("EpubValidator", "Chybí balíček %1.").arg(packagePath);
        return problems;
    }
    // Broken XML is reported but does not stop the run, because the checks below search the text
    // with patterns and need no parsed document.
    if (const std::optional<QString> problem =
            xmlProblem(package->toUtf8(), packagePath,
                       QCoreApplication::translate("EpubValidator", "%1 není platné XML.")))
        problems << *problem;

    const QList<std::pair<QString, QString>> required = {
        {QStringLiteral("dc:identifier"), QCoreApplication::translate("EpubValidator", "identifikátor")},
        {QStringLiteral("dc:title"), QCoreApplication::translate("EpubValidator", "název")},
        {QStringLiteral("dc:language"), QCoreApplication::translate("EpubValidator", "jazyk")}};
    for (const auto& [element, label] : required) {
        // The bracket is left unclosed in the search so that an element with attributes, such as
        // <dc:identifier id="bookid">, is found too.
        if (!package->contains(QLatin1Char('<') + element))
            problems << QCoreApplication::translate("EpubValidator", "V metadatech chybí %1 (%2).")
                            .arg(label, element);
    }
    if (!package->contains(QLatin1String("dcterms:modified")))
        problems << QCoreApplication::translate("EpubValidator", "V metadatech chybí dcterms:modified.");

    // Expects id before href and both in double quotes, which is how Epub.cpp writes its items. An
    // item written the other way round would not be seen, and its id would then be missing from
    // the spine check.
    static const QRegularExpression item(
        QStringLiteral("<item [^>]*id=\"([^\"]+)\"[^>]*href=\"([^\"]+)\"[^>]*>"),
        QRegularExpression::UseUnicodePropertiesOption);
    // Manifest links are relative to the package document: "OEBPS/content.opf" gives "OEBPS/", and
    // a package at the top of the archive gives an empty prefix.
    const qsizetype slash = packagePath.lastIndexOf(u'/');
    const QString folder = slash < 0 ? QString() : packagePath.left(slash + 1);
    QSet<QString> ids;
    bool hasNav = false;
    QRegularExpressionMatchIterator items = item.globalMatch(*package);
    while (items.hasNext()) {
        const QRegularExpressionMatch match = items.next();
        const QString id = match.captured(1);
        const QString href = match.captured(2);
        if (ids.contains(id))
            problems << QCoreApplication::translate("EpubValidator",
                                                    "Identifikátor „%1“ je v balíčku dvakrát.")
                            .arg(id);
        ids.insert(id);
        if (match.captured(0).contains(QLatin1String("properties=\"nav\"")))
            hasNav = true;
        // Links are percent-encoded while archive names are not, so "a%20b.xhtml" is looked up as
        // "a b.xhtml" in the package's folder.
        const std::optional<QByteArray> file =
            archive.read(folder + QUrl::fromPercentEncoding(href.toUtf8()));
        // Only files whose link ends in .xhtml are parsed; for pictures and styles it is enough
        // that they can be read.
        if (!file)
            problems << QCoreApplication::translate("EpubValidator", "Soubor %1 z balíčku chybí.").arg(href);
        else if (const std::optional<QString> problem =
                     href.endsWith(QLatin1String(".xhtml"))
                         ? xmlProblem(*file, href,
                                      QCoreApplication::translate("EpubValidator", "%1 není platné XHTML."))
                         : std::nullopt)
            problems << *problem;
    }
    if (!hasNav)
        problems << QCoreApplication::translate("EpubValidator",
                                                "Chybí obsah (nav.xhtml s properties=\"nav\").");

    // Runs after the manifest loop because it needs the full set of ids. It checks in one
    // direction only: a manifest item that the spine leaves out is not a problem.
    static const QRegularExpression itemref(QStringLiteral("<itemref idref=\"([^\"]+)\""),
                                            QRegularExpression::UseUnicodePropertiesOption);
    QRegularExpressionMatchIterator refs = itemref.globalMatch(*package);
    while (refs.hasNext()) {
        const QString idref = refs.next().captured(1);
        if (!ids.contains(idref))
            problems << QCoreApplication::translate("EpubValidator",
                                                    "Pořadí čtení odkazuje na neexistující „%1“.")
                            .arg(idref);
    }
    return problems;
}

} // namespace EpubValidator
