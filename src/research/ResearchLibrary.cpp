/*
 * Creates, lists and removes the files of a book's research folder, and turns web pages into
 * Markdown clips. New files of every sort get their path from newPath, which keeps them inside the
 * library and picks an unused name. A downloaded page goes through readablePage, saveReadable,
 * addWebClip and writeNew in turn, and only the first of these works without the store. The
 * store's research revision is raised after the change on disk, so views that react to it list the
 * new state. The "Zdroj: " line ties webClipText, webSource and ResearchItem::kindOf together:
 * change its form in all three.
 */
#include "research/ResearchLibrary.h"

#include "library/InsideLibrary.h"
#include "library/LibraryFolders.h"
#include "library/LibraryStore.h"
#include "platform/TextFile.h"
#include "platform/Trash.h"
#include "text/TextTools.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace ResearchLibrary {

namespace {

QString cannotAdd(const QString& reason)
{
    return QCoreApplication::translate("ResearchLibrary", "Podklad nelze přidat: %1").arg(reason);
}

QString stemFor(const QString& name)
{
    return TextTools::safeFilename(name.isEmpty() ? fallbackStem : name);
}

// The folder made with its parents (a failure shows in the write that follows), and the free
// path for the name, or nothing when writing there would leave the library.
std::optional<QString> newPath(const LibraryStore& library, const QString& groupPath, const QString& stem,
                               const QString& extension)
{
    const QString dir = folder(library, groupPath);
    // The folder is checked before mkpath, so that no directory is made outside the library. The
    // finished path is checked again below, and its parent must be this very folder: a name with a
    // slash in it, giving "dir/a/b.md", has the parent "dir/a" and is refused.
    if (InsideLibrary::refusal(library.root(), dir))
        return std::nullopt;
    QDir().mkpath(dir);
    const QString path = QDir(dir).filePath(freeName(dir, stem, extension));
    if (InsideLibrary::refusal(library.root(), path) ||
        QFileInfo(path).absolutePath() != QFileInfo(dir).absoluteFilePath())
        return std::nullopt;
    return path;
}

// Shared by notes and web clips. The title serves only for the file name here, made safe by
// stemFor; the content carries its own heading.
std::optional<QString> writeNew(LibraryStore& library, const QString& groupPath, const QString& title,
                                const QString& content)
{
    const std::optional<QString> path = newPath(library, groupPath, stemFor(title), QStringLiteral("md"));
    // writeAtomically returns a reason when it fails, so a value here means that nothing was
    // saved, and the revision must stay as it is.
    if (!path || TextFile::writeAtomically(*path, content.toUtf8()))
        return std::nullopt;
    library.bumpResearchRevision();
    return path;
}

} // namespace

QString bookRoot(const QString& groupPath)
{
    // "Kniha/Část/Kapitola" gives "Kniha". Empty parts are skipped, so "/Kniha" gives the same and
    // "/" counts as the empty path.
    const QStringList pieces = groupPath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return pieces.isEmpty() ? LibraryFolders::inbox : pieces.first();
}

QString sheetGroup(const QString& relPath)
{
    const qsizetype slash = relPath.lastIndexOf(QLatin1Char('/'));
    // Zero or less covers both no slash (-1) and a slash in front: "list.md" and "/list.md" belong
    // to the inbox, "Kniha/Část/list.md" to "Kniha/Část".
    return slash <= 0 ? LibraryFolders::inbox : relPath.left(slash);
}

QString folder(const LibraryStore& library, const QString& groupPath)
{
    return library.url(bookRoot(groupPath)) + QLatin1Char('/') + folderName;
}

QList<ResearchItem> items(const LibraryStore& library, const QString& groupPath)
{
    const QDir dir(folder(library, groupPath));
    QList<std::pair<QDateTime, ResearchItem>> dated;
    // AllEntries brings in subfolders too, and System adds broken links and special files such as
    // FIFOs, so they are listed rather than hidden from the user.
    for (const QFileInfo& info :
         dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Unsorted)) {
        if (info.fileName().startsWith(QLatin1Char('.')) ||
            info.suffix().toLower() == QLatin1String("drawing"))
            continue;
        ResearchItem item(info.absoluteFilePath());
        // The date is taken once per item and sorted along with it. Asking the file inside the
        // comparison would go to the disk many times, and a date changing during the sort would
        // break its ordering.
        dated.append({item.modified(), item});
    }
    // Stable, so items with equal dates keep the order in which the directory gave them.
    std::stable_sort(dated.begin(), dated.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    QList<ResearchItem> result;
    result.reserve(dated.size());
    for (const auto& [modified, item] : std::as_const(dated))
        result.append(item);
    return result;
}

std::optional<QString> addFile(LibraryStore& library, const QString& sourcePath, const QString& groupPath)
{
    const QFileInfo source(sourcePath);
    // Only the last dot separates the suffix: "zpráva.v2.pdf" gives the stem "zpráva.v2" and the
    // extension "pdf".
    const std::optional<QString> path =
        newPath(library, groupPath, stemFor(source.completeBaseName()), source.suffix());
    QFile file(sourcePath);
    if (!path) {
        library.setErrorMessage(
            cannotAdd(QCoreApplication::translate("ResearchLibrary", "složka podkladů leží mimo knihovnu.")));
        return std::nullopt;
    }
    // isFile follows links, so a link to a file is accepted, while a folder or a missing path is
    // refused.
    if (!source.isFile()) {
        library.setErrorMessage(cannotAdd(QCoreApplication::translate("ResearchLibrary", "není to soubor.")));
        return std::nullopt;
    }
    // QFile::copy does not overwrite. Should the chosen name be taken in the meantime, the copy
    // fails with a message and the other file stays.
    if (!file.copy(*path)) {
        library.setErrorMessage(cannotAdd(file.errorString()));
        return std::nullopt;
    }
    library.bumpResearchRevision();
    return path;
}

QString webClipText(const QString& title, const QUrl& source, const QString& text, const QDate& date)
{
    // The address is written fully encoded, so it holds no bare ">" that would end it early when
    // webSource reads up to the closing bracket. The text is trimmed and given one line feed, so
    // that the file always ends the same way.
    return QStringLiteral("# ") + title + QStringLiteral("\n\nZdroj: <") +
           source.toString(QUrl::FullyEncoded) + QStringLiteral("> (") +
           TextTools::cz().toString(date, QStringLiteral("d. MMMM yyyy")) + QStringLiteral(")\n\n") +
           text.trimmed() + QLatin1Char('\n');
}

std::optional<QString> addWebClip(LibraryStore& library, const QString& title, const QUrl& source,
                                  const QString& text, const QString& groupPath)
{
    return writeNew(library, groupPath, title, webClipText(title, source, text, QDate::currentDate()));
}

std::optional<QString> saveWebPage(LibraryStore& library, const QUrl& source, const QByteArray& body,
                                   const QString& groupPath)
{
    return saveReadable(library, source, readablePage(body), groupPath);
}

Readable readablePage(const QByteArray& body)
{
    return readableText(QString::fromUtf8(body));
}

std::optional<QString> saveReadable(LibraryStore& library, const QUrl& source, const Readable& page,
                                    const QString& groupPath)
{
    // A page's title becomes the sheet's heading and name: shown, it must read as it is.
    QString title = TextTools::withoutFormatCharacters(page.title).trimmed();
    // Tested after the format characters and outer spaces are gone, so a title made of nothing
    // else also falls back to the host.
    if (title.isEmpty())
        title = source.host().isEmpty() ? QCoreApplication::translate("ResearchLibrary", "Stránka")
                                        : source.host();
    return addWebClip(library, title, source, page.text, groupPath);
}

std::optional<QString> addNote(LibraryStore& library, const QString& groupPath, const QString& title)
{
    return writeNew(library, groupPath, title, QStringLiteral("# ") + title + QStringLiteral("\n\n"));
}

void remove(LibraryStore& library, const ResearchItem& item)
{
    const bool drawing = item.kind() == ResearchItem::Kind::drawing;
    Trash::moveToTrash(item.path());
    if (drawing) {
        // Skica.kresba.png → Skica.drawing
        const QFileInfo info(item.path());
        // Two cuts: completeBaseName drops ".png", the last dot then drops ".kresba". Dots within
        // the name survive, so "A.b.kresba.png" leads to "A.b.drawing".
        QString stem = info.completeBaseName();
        stem = stem.left(stem.lastIndexOf(QLatin1Char('.')));
        const QString drawingFile = info.dir().filePath(stem + QStringLiteral(".drawing"));
        if (QFileInfo::exists(drawingFile))
            Trash::moveToTrash(drawingFile);
    }
    library.bumpResearchRevision();
}

std::optional<QUrl> webSource(const QString& path)
{
    const std::optional<QString> text = ResearchItem::readText(path);
    if (!text)
        return std::nullopt;
    // The brackets must enclose at least one character, and the first match in the file is the one
    // used.
    static const QRegularExpression line(QStringLiteral("Zdroj: <([^>]+)>"),
                                         QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch match = line.match(*text);
    if (!match.hasMatch())
        return std::nullopt;
    // The line can be edited by hand. Strict mode turns a malformed address into an invalid one
    // instead of repairing it, and the caller then gets nothing.
    const QUrl url(match.captured(1), QUrl::StrictMode);
    if (!url.isValid() || url.isEmpty())
        return std::nullopt;
    return url;
}

QString freeName(const QString& folder, const QString& stem, const QString& extension)
{
    const QDir dir(folder);
    QString name = stem + QLatin1Char('.') + extension;
    // exists() follows links and reports a dangling one as missing, so isSymLink is asked as well
    // to count that name as taken. The result holds only for the moment of the check; nothing
    // reserves the name.
    for (int number = 2; QFileInfo::exists(dir.filePath(name)) || QFileInfo(dir.filePath(name)).isSymLink();
         ++number)
        name = stem + QLatin1Char(' ') + QString::number(number) + QLatin1Char('.') + extension;
    return name;
}

namespace {

// The searches below are written out by hand rather than as lazy regular expressions: on a page
// with an opening tag and no end tag such an expression tries every position against the rest
// of the page. Each is one pass; the results are those of the expressions in the comments.

qsizetype find(QStringView text, QStringView what, qsizetype from)
{
    return text.indexOf(what, from, Qt::CaseInsensitive);
}

// "<open[\s\S]*?close", case-insensitive: where the first match starts and where it ends.
std::optional<std::pair<qsizetype, qsizetype>> firstBlock(QStringView text, QStringView open,
                                                          QStringView close)
{
    // A later opening could only find an end that the first one finds too.
    const qsizetype start = find(text, open, 0);
    if (start < 0)
        return std::nullopt;
    // Searching starts behind the opening text, so the two can't share characters. The returned
    // pair is the start and the position just past the end.
    const qsizetype end = find(text, close, start + open.size());
    if (end < 0)
        return std::nullopt;
    return std::pair(start, end + close.size());
}

// Replaces every "<open[\s\S]*?close" with a blank.
QString removeBlocks(const QString& text, QStringView open, QStringView close)
{
    // `copied` marks how far the input has been dealt with, and `from` where the next search
    // starts. Both jump behind a removed block, so no character is searched for an opening twice.
    QString result;
    qsizetype copied = 0;
    qsizetype from = 0;
    while (true) {
        const qsizetype start = find(text, open, from);
        if (start < 0)
            break;
        // As in firstBlock, the end is looked for behind the opening: in "<!-->" the dashes of
        // "<!--" do not also serve as "-->".
        const qsizetype end = find(text, close, start + open.size());
        // With no end after this opening, no later opening can have one either. The loop stops,
        // and the rest is kept as it stands.
        if (end < 0)
            break;
        result += QStringView(text).mid(copied, start - copied);
        // The blank keeps the neighbours apart: "a<script>x</script>b" becomes "a b", not "ab".
        result += u' ';
        copied = from = end + close.size();
    }
    // A removed block always ends past position 0, so zero means that nothing was found and the
    // text can be returned unchanged.
    if (copied == 0)
        return text;
    result += QStringView(text).mid(copied);
    return result;
}

// Replaces every "<[^>]+>" with a blank.
QString replaceTags(const QString& text)
{
    QString result;
    result.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype lt = text.indexOf(u'<', i);
        if (lt < 0)
            break;
        const qsizetype gt = text.indexOf(u'>', lt + 1);
        // A "<" that is never closed is no tag; it stays in the text with all that follows.
        if (gt < 0)
            break;
        // "<>" has nothing between its brackets and is kept. The "<" is copied and the scan goes
        // on at the ">", so "a<>b<i>c" becomes "a<>b c".
        if (gt == lt + 1) {
            result += QStringView(text).mid(i, gt - i);
            i = gt;
            continue;
        }
        result += QStringView(text).mid(i, lt - i);
        result += u' ';
        i = gt + 1;
    }
    result += QStringView(text).mid(i);
    return result;
}

// Replaces every "</(p|h[1-6]|li|div|br|tr|blockquote)>|<br\s*/?>" with two line breaks.
QString breakBlocks(const QString& text)
{
    static const QStringList names = {QStringLiteral("p"),  QStringLiteral("h1"), QStringLiteral("h2"),
                                      QStringLiteral("h3"), QStringLiteral("h4"), QStringLiteral("h5"),
                                      QStringLiteral("h6"), QStringLiteral("li"), QStringLiteral("div"),
                                      QStringLiteral("br"), QStringLiteral("tr"), QStringLiteral("blockquote")};
    const QStringView view(text);
    QString result;
    result.reserve(text.size());
    qsizetype copied = 0;
    qsizetype i = 0;
    while (true) {
        const qsizetype lt = text.indexOf(u'<', i);
        if (lt < 0)
            break;
        // Moved on before the tests, so that a "<" which turns out to be no break is passed and
        // the loop advances.
        i = lt + 1;
        qsizetype end = -1;
        if (lt + 1 < view.size() && view.at(lt + 1) == u'/') {
            for (const QString& name : names) {
                const qsizetype after = lt + 2 + name.size();
                // The ">" must follow the name directly. That keeps "</pre>" from being taken for
                // "</p>" and makes the order of the names irrelevant.
                if (after < view.size() && view.at(after) == u'>' &&
                    view.mid(lt + 2, name.size()).compare(name, Qt::CaseInsensitive) == 0) {
                    end = after + 1;
                    break;
                }
            }
        } else if (view.mid(lt + 1, 2).compare(QLatin1String("br"), Qt::CaseInsensitive) == 0) {
            // Three characters on is just behind "<br". Spaces and one slash may follow, so
            // "<br>", "<br/>" and "<br />" match; with attributes the end stays -1, and
            // replaceTags later makes the tag a blank.
            qsizetype k = lt + 3;
            while (k < view.size() && view.at(k).isSpace())
                ++k;
            if (k < view.size() && view.at(k) == u'/')
                ++k;
            if (k < view.size() && view.at(k) == u'>')
                end = k + 1;
        }
        if (end < 0)
            continue;
        result += view.mid(copied, lt - copied);
        result += QStringLiteral("\n\n");
        copied = i = end;
    }
    result += view.mid(copied);
    return result;
}

} // namespace

// The order of the steps matters: pick the main element, drop whole blocks, turn block ends into
// line breaks, blank the remaining tags, decode entities, and last tidy the lines.
Readable readableText(const QString& html)
{
    // This function may run on several threads; C++ initialises such a local static once even
    // then.
    static const QRegularExpression space(QStringLiteral("\\s+"),
                                          QRegularExpression::UseUnicodePropertiesOption);

    Readable result;
    // "<title[^>]*>([\s\S]*?)</title>": the first "<title" and the first ">" after its name.
    if (const qsizetype start = find(html, u"<title", 0); start >= 0) {
        // 6 is the length of "<title" and 8 that of "</title>". The whole element is cut out,
        // replaceTags blanks its two tags, and trimming removes those blanks.
        const qsizetype open = html.indexOf(u'>', start + 6);
        const qsizetype end = open < 0 ? -1 : find(html, u"</title>", open + 1);
        if (end >= 0)
            result.title = replaceTags(html.mid(start, end + 8 - start)).trimmed();
    }

    // "<(article|main)[\s\S]*?</\1>": the earlier of the two that has its end.
    const auto article = firstBlock(html, u"<article", u"</article>");
    const auto main = firstBlock(html, u"<main", u"</main>");
    // An article at 900 inside a main element at 500 yields main, since it starts first. With
    // neither, the whole page is used.
    const auto body = article && (!main || article->first < main->first) ? article : main;
    QString text = body ? html.mid(body->first, body->second - body->first) : html;
    // Must come before replaceTags, which removes tags but would leave the code of scripts and
    // styles as readable text. Scripts go first, so that markup quoted inside them is not taken
    // for a block of the page.
    for (const auto& [open, close] : std::initializer_list<std::pair<QStringView, QStringView>>{
             {u"<script", u"</script>"},
             {u"<style", u"</style>"},
             {u"<nav", u"</nav>"},
             {u"<header", u"</header>"},
             {u"<footer", u"</footer>"},
             {u"<aside", u"</aside>"},
             {u"<form", u"</form>"},
             {u"<!--", u"-->"}})
        text = removeBlocks(text, open, close);
    // breakBlocks runs first, because replaceTags would blank the very end tags that separate
    // paragraphs.
    text = replaceTags(breakBlocks(text));
    static const QList<std::pair<QString, QString>> entities = {
        {"&nbsp;", " "}, {"&amp;", "&"},        {"&quot;", "\""},      {"&#39;", "'"},         {"&lt;", "<"},
        {"&gt;", ">"},   {"&ndash;", "\u2013"}, {"&mdash;", "\u2014"}, {"&hellip;", "\u2026"},
    };
    // Decoded only after the tags are gone: "&lt;b&gt;" in a page is meant to be read as "<b>" and
    // would otherwise be removed as a tag.
    for (const auto& [entity, character] : entities) {
        text.replace(entity, character);
        result.title.replace(entity, character);
    }

    QStringList kept;
    for (QString line : text.split(QLatin1Char('\n'))) {
        // Runs of white space, tabs included, shrink to one blank, so the blanks left by removed
        // tags do not pile up.
        line = TextTools::trimmedSpaces(line.replace(space, QStringLiteral(" ")));
        // Drops empty lines and also those of a single character, such as a lone "|" between
        // links.
        if (line.size() > 1)
            kept.append(line);
    }
    result.text = kept.join(QStringLiteral("\n\n"));
    return result;
}

} // namespace ResearchLibrary
