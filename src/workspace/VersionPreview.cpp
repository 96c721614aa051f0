/*
 * Prepares the texts and labels for viewing a saved version. `comparison` turns a target into an
 * old and a new text, and `difference` turns such a pair into word-level operations and a summary.
 * Targets are the two keywords or the url of another version. Whatever cannot be resolved ends in
 * a pair of identical texts, which shows as unchanged, not as an error.
 */
#include "workspace/VersionPreview.h"

#include "library/LibraryStore.h"
#include "shell/VersionRestore.h"
#include "text/TextTools.h"

#include <QCoreApplication>

namespace VersionPreview {

namespace {

QString tr(const char* text)
{
    // These are free functions with no `QObject::tr`, so the translation context is given by hand.
    return QCoreApplication::translate("VersionPreview", text);
}

QString shortDate(const QDateTime& date)
{
    const QLocale locale = TextTools::uiLocale();
    const QDateTime local = date.toLocalTime();
    return locale.toString(local.date(), QLocale::ShortFormat) + u' ' +
           locale.toString(local.time(), QLocale::ShortFormat);
}

} // namespace

QString label(const SheetVersion& version)
{
    const QString date = shortDate(version.date);
    if (version.name)
        return *version.name + QStringLiteral(" (") + date + u')';
    return date;
}

QString title(const SheetVersion& version)
{
    const QLocale locale = TextTools::uiLocale();
    const QDateTime local = version.date.toLocalTime();
    const QString date = locale.toString(local.date(), QLocale::LongFormat) + u' ' +
                         locale.toString(local.time(), QLocale::ShortFormat);
    QString result;
    if (version.name)
        result = *version.name + QStringLiteral(" \u2013 ");
    return result + tr("Verze z ") + date;
}

qint64 words(const QString& text)
{
    return TextTools::stats(text).words;
}

QString subtitle(qint64 versionWords, qint64 currentWords)
{
    QString result = TextTools::num(versionWords) + u' ' + TextTools::words(versionWords);
    // Negative when the version is shorter: 340 words against 352 now gives -12, shown as "o 12
    // míň". The sign picks the word and the number is printed without it.
    const qint64 difference = versionWords - currentWords;
    if (difference == 0)
        return result + tr(" · stejně jako nyní");
    return result + tr(" · o ") + TextTools::num(std::abs(difference)) + u' ' +
           (difference < 0 ? tr("míň") : tr("víc")) + tr(" než nyní");
}

std::optional<SheetVersion> previous(const LibraryStore& library, LibrarySheet* sheet,
                                     const SheetVersion& version)
{
    if (!sheet)
        return std::nullopt;
    const QList<SheetVersion> versions = library.versions(sheet);
    for (qsizetype i = 0; i < versions.size(); ++i) {
        // Versions are matched by url. This relies on the list running from newest to oldest: in
        // v3, v2, v1 the one before v2 is v1, and v1 has none.
        if (versions[i].url == version.url)
            return i + 1 < versions.size() ? std::optional(versions[i + 1]) : std::nullopt;
    }
    return std::nullopt;
}

Pair comparison(const LibraryStore& library, LibrarySheet* sheet, const SheetVersion& version,
                const QString& versionText, const QString& target)
{
    const Pair same{versionText, versionText};
    if (target == currentTarget)
        return sheet ? Pair{versionText, sheet->content()} : same;
    // The keywords are tested before the urls, so neither is ever looked up as a version.
    if (target == previousTarget) {
        const std::optional<SheetVersion> before = previous(library, sheet, version);
        return before ? Pair{library.readVersion(*before), versionText} : same;
    }
    if (!sheet)
        return same;
    for (const SheetVersion& other : library.versions(sheet)) {
        if (other.url != target)
            continue;
        const QString otherText = library.readVersion(other);
        // The earlier date is the old side, whichever version is being previewed, so insertions
        // read forward in time. With equal dates the previewed version is the old side.
        return other.date < version.date ? Pair{otherText, versionText} : Pair{versionText, otherText};
    }
    return same;
}

Difference difference(const QString& oldText, const QString& newText)
{
    Difference result;
    result.ops = TextDiff::diff(oldText, newText);
    for (const TextDiff::Op& op : std::as_const(result.ops)) {
        if (op.kind != TextDiff::Kind::equal)
            result.unchanged = false;
    }
    // Leaves the summary empty and spares the second pass over the texts, which the hunks need.
    if (result.unchanged)
        return result;
    const TextDiff::WordStats stats = TextDiff::wordStats(TextDiff::hunks(oldText, newText));
    // The word agrees with the number next to it.
    result.summary = u'+' + QString::number(stats.added) + QStringLiteral(" / \u2212") +
                     QString::number(stats.removed) + u' ' + TextTools::words(stats.removed);
    return result;
}

std::optional<QString> legacyTarget(const QString& setting)
{
    // The old value is itself a valid target, so it is returned as it stands; "text" and "compare"
    // give nothing.
    if (setting == currentTarget || setting == previousTarget)
        return setting;
    return std::nullopt;
}

std::optional<QString> restoreRefusal(const SheetVersion& version, const QString& versionText)
{
    return VersionRestore::refusal(version, versionText);
}

} // namespace VersionPreview
