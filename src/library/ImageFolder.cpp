/*
 * Puts an image into the images folder of a group and returns the Markdown text that shows it. The
 * folder is made first, then a free name is chosen, then the bytes are written or the file is
 * copied, and the link is built once that has succeeded. An empty error string means success
 * throughout, so the optional errors of InsideLibrary are turned into plain strings.
 */
#include "library/ImageFolder.h"

#include "library/InsideLibrary.h"
#include "text/TextTools.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace ImageFolder {

namespace {

QString fileName(const QString& base, const QString& ext)
{
    return ext.isEmpty() ? base : base + QLatin1Char('.') + ext;
}

bool taken(const QDir& folder, const QString& name)
{
    // exists() follows links and is false for a dangling one, so isSymLink() is needed to count
    // that name as taken too.
    const QFileInfo info(folder.filePath(name));
    return info.exists() || info.isSymLink();
}

// The base as it is stored: the base itself, else with "-2", "-3"….
QString freeBase(const QDir& folder, const QString& base, const QString& ext)
{
    // With "foto.png" and "foto-2.png" present, the loop ends at "foto-3". The extension is left
    // off because the caller also uses the base for the alternative text.
    QString free = base;
    for (int n = 2; taken(folder, fileName(free, ext)); ++n)
        free = base + QLatin1Char('-') + QString::number(n);
    return free;
}

QString copyFile(const QString& root, const QString& source, const QString& target)
{
    // Checked beforehand so that a folder or a missing source gives a precise reason.
    if (!QFileInfo(source).isFile())
        return QFileInfo::exists(source) ? qt_error_string(EISDIR) : qt_error_string(ENOENT);
    return InsideLibrary::copyFile(root, source, target).value_or(QString());
}

} // namespace

QString encodedName(const QString& fileName)
{
    const QString composed = fileName.normalized(QString::NormalizationForm_C);
    QString result;
    result.reserve(composed.size() + 8);
    for (const QChar c : composed) {
        // "%" first of all, so the escapes read back as the name; white space, brackets and
        // parentheses would end or split the link.
        if (c == QLatin1Char('%') || c == QLatin1Char('(') || c == QLatin1Char(')') ||
            c == QLatin1Char('[') || c == QLatin1Char(']') || c.isSpace()) {
            // Each UTF-8 byte is escaped by itself: "a (1).png" becomes "a%20%281%29.png", and a
            // no-break space becomes "%C2%A0".
            for (const char byte : QString(c).toUtf8())
                result += QStringLiteral("%%1").arg(uchar(byte), 2, 16, QLatin1Char('0')).toUpper();
        } else {
            result += c;
        }
    }
    return result;
}

QString link(const QString& altText, const QString& fileName)
{
    QString alt = altText;
    alt.replace(QLatin1Char('['), QLatin1Char('(')).replace(QLatin1Char(']'), QLatin1Char(')'));
    // Joined with "+", so a "%20" in the encoded name cannot be taken for an arg() marker.
    return QStringLiteral("![") + alt + QStringLiteral("](") + SheetImages::folderName + QLatin1Char('/') +
           encodedName(fileName) + QLatin1Char(')');
}

Stored store(const QString& groupFolder, const LibraryImageSource& source, const QDateTime& now,
             const QString& libraryRoot)
{
    const QDir folder(QDir(groupFolder).filePath(SheetImages::folderName));
    Stored stored;
    if (const std::optional<QString> error = InsideLibrary::makeFolder(libraryRoot, folder.path())) {
        stored.error = *error;
        return stored;
    }

    QString base;
    QString ext;
    if (source.kind == LibraryImageSource::Kind::Data) {
        // Gives a name like "obrazek-2024-05-03-140709". The C locale keeps the digits plain, and
        // a second image within the same second gets "-2" from freeBase.
        base = QStringLiteral("obrazek-") +
               QLocale::c().toString(now.toLocalTime(), QStringLiteral("yyyy-MM-dd-HHmmss"));
        ext = source.ext;
    } else {
        const QFileInfo file(source.filePath);
        // "Foto.v2.PNG" splits into the base "Foto.v2" and the extension "png", so just the last
        // dot counts.
        base = TextTools::safeFilename(file.completeBaseName()).normalized(QString::NormalizationForm_C);
        ext = file.suffix().toLower();
    }
    const QString storedBase = freeBase(folder, base, ext);
    const QString name = fileName(storedBase, ext);
    const QString target = folder.filePath(name);
    stored.error = source.kind == LibraryImageSource::Kind::Data
                       ? InsideLibrary::writeFile(libraryRoot, target, source.data).value_or(QString())
                       : copyFile(libraryRoot, source.filePath, target);
    if (!stored.ok())
        return stored;

    // What a screen reader says for the picture, so in the writer's own language.
    QString alt = QCoreApplication::translate("ImageFolder", "obrázek");
    // A file is described by its stored name, number included: "my_photo-2" reads as "my photo 2".
    if (source.kind == LibraryImageSource::Kind::File) {
        alt = storedBase;
        alt.replace(QLatin1Char('-'), QLatin1Char(' ')).replace(QLatin1Char('_'), QLatin1Char(' '));
    }
    stored.link = link(alt, name);
    return stored;
}

} // namespace ImageFolder
