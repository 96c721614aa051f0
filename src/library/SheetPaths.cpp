/*
 * Splits and joins library paths, checks names and finds free ones for files. uniquePath shortens
 * the wanted base with fittedBase so that a number still fits, then tries "name.ext", "name 2.ext"
 * and so on until a name is free or proves to be the sheet's own file. Splitting and joining work
 * on text alone, while uniquePath and the existence checks look at the disk.
 */
#include "library/SheetPaths.h"

#include "library/CanonicalText.h"
#include "platform/FileMoves.h"

#include <algorithm>

#include <QFile>
#include <QTextBoundaryFinder>

#include <sys/stat.h>

namespace SheetPaths {

namespace {

std::optional<struct stat> statOf(const QString& path)
{
    struct stat info {};
    // lstat does not follow links, so a dangling link still counts as an existing item.
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return info;
}

} // namespace

QString folderOf(const QString& relPath)
{
    const qsizetype slash = relPath.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : relPath.left(slash);
}

QString fileNameOf(const QString& relPath)
{
    // Without a slash the index is -1, so mid(0) returns the whole text.
    return relPath.mid(relPath.lastIndexOf(QLatin1Char('/')) + 1);
}

QString join(const QString& folder, const QString& name)
{
    return folder.isEmpty() ? name : folder + QLatin1Char('/') + name;
}

BaseName baseName(const QString& relPath)
{
    const QString name = fileNameOf(relPath);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A dot at the start belongs to the name: ".notes" stays whole and gets "md", while "a.b.txt"
    // splits into "a.b" and "txt".
    if (dot <= 0)
        return {name, QStringLiteral("md")};
    return {name.left(dot), name.mid(dot + 1)};
}

bool itemExists(const QString& path)
{
    return statOf(path).has_value();
}

bool sameFile(const QString& a, const QString& b)
{
    return FileMoves::sameEntry(a, b);
}

QString fittedBase(const QString& base, const QString& ext)
{
    // Keeps 7 bytes for a space, five digits and the dot, plus the extension: with "md" the base
    // may take maxNameBytes - 9.
    const qsizetype budget = maxNameBytes - QStringLiteral(" 99999.").toUtf8().size() - ext.toUtf8().size();
    if (base.toUtf8().size() <= budget)
        return base;
    // Finds the last boundary whose text still fits. The budget is in UTF-8 bytes but positions
    // are in UTF-16 units, so each prefix is measured anew.
    const auto fitAt = [&](QTextBoundaryFinder::BoundaryType type) {
        QTextBoundaryFinder finder(type, base);
        qsizetype end = 0;
        for (qsizetype next = finder.toNextBoundary(); next > 0; next = finder.toNextBoundary()) {
            if (QStringView(base).left(next).toUtf8().size() > budget)
                break;
            end = next;
        }
        return end;
    };
    qsizetype end = fitAt(QTextBoundaryFinder::Grapheme);
    // One character with more marks than the whole budget: cut between its code points.
    if (end == 0) {
        end = 0;
        while (end < base.size()) {
            // A surrogate pair is taken as one step, since half of it is not valid text.
            const qsizetype width = base.at(end).isHighSurrogate() && end + 1 < base.size() ? 2 : 1;
            if (QStringView(base).left(end + width).toUtf8().size() > budget)
                break;
            end += width;
        }
    }
    QString fitted = base.left(end);
    // The cut may expose spaces or dots at the end, which are trimmed unless nothing else would
    // remain.
    while (!fitted.isEmpty() && (fitted.back() == QLatin1Char(' ') || fitted.back() == QLatin1Char('.')))
        fitted.chop(1);
    return fitted.isEmpty() ? base.left(end) : fitted;
}

QString uniquePath(const QString& root, const QString& folder, const QString& wantedBase, const QString& ext,
                   const std::optional<QString>& current)
{
    const QString base = fittedBase(wantedBase, ext);
    const auto onDisk = [&](const QString& relPath) { return root + QLatin1Char('/') + relPath; };
    const QString folderOnDisk = onDisk(folder);
    for (qint64 n = 1;; ++n) {
        const QString name =
            (n == 1 ? base : base + QLatin1Char(' ') + QString::number(n)) + QLatin1Char('.') + ext;
        const QString candidate = join(folder, name);
        // The sheet's own file keeps the spelling it has on disk.
        if (current && CanonicalText::sameText(candidate, *current))
            return *current;
        // A name is taken in any normalisation form: the folder shows both spellings alike.
        const std::optional<QString> taken = CanonicalText::entryIn(folderOnDisk, name);
        if (!taken)
            return candidate;
        // A case-insensitive file system finds the sheet's own file under another spelling.
        if (current && sameFile(folderOnDisk + QLatin1Char('/') + *taken, onDisk(*current)))
            return join(folder, *taken);
    }
}

} // namespace SheetPaths

bool SheetPaths::hasControlCharacter(const QString& name)
{
    // Line feeds, tabs and DEL count as control characters; invisible format characters such as
    // the zero-width joiner do not.
    return std::any_of(name.cbegin(), name.cend(),
                       [](QChar c) { return c.category() == QChar::Other_Control; });
}
