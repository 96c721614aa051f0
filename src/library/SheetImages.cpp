/*
 * Finds the images a sheet's text links to and copies them along when the sheet changes folder.
 * linkedNames takes each target matched by imageLinkRe, decodes its percent escapes and keeps what
 * follows the folder prefix if that is a plain file name. carry looks each such name up in the old
 * folder and copies the file unless the new folder already has it.
 */
#include "library/SheetImages.h"

#include "library/CanonicalText.h"
#include "library/InsideLibrary.h"
#include "library/SheetPaths.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace SheetImages {

namespace {

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Nothing when an escape is malformed or the bytes are not UTF-8: the target then stands
// as written.
std::optional<QString> percentDecoded(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '%')
            continue;
        // Qt's decoder lets malformed escapes through, so they are caught here: in "a%2" the index
        // i + 2 is already past the end.
        if (i + 2 >= bytes.size() || !isHexDigit(bytes[i + 1]) || !isHexDigit(bytes[i + 2]))
            return std::nullopt;
        i += 2;
    }
    return TextFile::decodeUtf8(QByteArray::fromPercentEncoding(bytes));
}

bool isPlainFileName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}

QString imageFolder(const QString& root, const QString& folder)
{
    return QDir(root).filePath(SheetPaths::join(folder, folderName));
}

} // namespace

const QRegularExpression& imageLinkRe()
{
    static const QRegularExpression pattern(QStringLiteral(R"(!\[[^\]\n]*\]\((\.obrazky/[^)\s]+)\))"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

QStringList linkedNames(const QString& text)
{
    QStringList names;
    if (!text.contains(folderName))
        return names;
    static const qsizetype prefix = folderName.size() + 1;
    auto it = imageLinkRe().globalMatch(text);
    while (it.hasNext()) {
        const QString target = it.next().captured(1);
        // The pattern demands a literal ".obrazky/", so decoding cannot shift the prefix:
        // ".obrazky/a%20b.png" loses 9 characters and gives "a b.png".
        const QString name = percentDecoded(target).value_or(target).mid(prefix);
        if (isPlainFileName(name))
            names.append(name);
    }
    return names;
}

void carry(const QString& root, const QString& text, const QString& fromFolder, const QString& toFolder)
{
    if (CanonicalText::sameText(fromFolder, toFolder))
        return;
    const QString from = imageFolder(root, fromFolder);
    const QString to = imageFolder(root, toFolder);
    for (const QString& name : linkedNames(text)) {
        // A link names the file composed; a file from macOS is spelled decomposed, and keeps
        // that spelling in its copy.
        const std::optional<QString> spelled = CanonicalText::entryIn(from, name);
        if (!spelled)
            continue;
        const QString source = from + QLatin1Char('/') + *spelled;
        // A dangling link does not exist to QFileInfo and is skipped. The target folder is made
        // last, so a move with nothing to copy leaves no empty folder behind.
        if (!QFileInfo::exists(source) || CanonicalText::entryIn(to, name) ||
            InsideLibrary::makeFolder(root, to))
            continue;
        InsideLibrary::copyFile(root, source, to + QLatin1Char('/') + *spelled);
    }
}

} // namespace SheetImages
