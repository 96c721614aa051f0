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

constexpr auto pageOptions =
    QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption;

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
    if (InsideLibrary::refusal(library.root(), dir))
        return std::nullopt;
    QDir().mkpath(dir);
    const QString path = QDir(dir).filePath(freeName(dir, stem, extension));
    if (InsideLibrary::refusal(library.root(), path) ||
        QFileInfo(path).absolutePath() != QFileInfo(dir).absoluteFilePath())
        return std::nullopt;
    return path;
}

std::optional<QString> writeNew(LibraryStore& library, const QString& groupPath, const QString& title,
                                const QString& content)
{
    const std::optional<QString> path = newPath(library, groupPath, stemFor(title), QStringLiteral("md"));
    if (!path || TextFile::writeAtomically(*path, content.toUtf8()))
        return std::nullopt;
    library.bumpResearchRevision();
    return path;
}

} // namespace

QString bookRoot(const QString& groupPath)
{
    const QStringList pieces = groupPath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return pieces.isEmpty() ? LibraryFolders::inbox : pieces.first();
}

QString sheetGroup(const QString& relPath)
{
    const qsizetype slash = relPath.lastIndexOf(QLatin1Char('/'));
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
    for (const QFileInfo& info :
         dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Unsorted)) {
        if (info.fileName().startsWith(QLatin1Char('.')) ||
            info.suffix().toLower() == QLatin1String("drawing"))
            continue;
        ResearchItem item(info.absoluteFilePath());
        dated.append({item.modified(), item});
    }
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
    const std::optional<QString> path =
        newPath(library, groupPath, stemFor(source.completeBaseName()), source.suffix());
    QFile file(sourcePath);
    if (!path) {
        library.setErrorMessage(
            cannotAdd(QCoreApplication::translate("ResearchLibrary", "složka podkladů leží mimo knihovnu.")));
        return std::nullopt;
    }
    if (!source.isFile()) {
        library.setErrorMessage(cannotAdd(QCoreApplication::translate("ResearchLibrary", "není to soubor.")));
        return std::nullopt;
    }
    if (!file.copy(*path)) {
        library.setErrorMessage(cannotAdd(file.errorString()));
        return std::nullopt;
    }
    library.bumpResearchRevision();
    return path;
}

QString webClipText(const QString& title, const QUrl& source, const QString& text, const QDate& date)
{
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
    const Readable page = readableText(QString::fromUtf8(body));
    // A page's title becomes the sheet's heading and name: shown, it must read as it is.
    QString title = TextTools::withoutFormatCharacters(page.title).trimmed();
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
    static const QRegularExpression line(QStringLiteral("Zdroj: <([^>]+)>"),
                                         QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch match = line.match(*text);
    if (!match.hasMatch())
        return std::nullopt;
    const QUrl url(match.captured(1), QUrl::StrictMode);
    if (!url.isValid() || url.isEmpty())
        return std::nullopt;
    return url;
}

QString freeName(const QString& folder, const QString& stem, const QString& extension)
{
    const QDir dir(folder);
    QString name = stem + QLatin1Char('.') + extension;
    for (int number = 2; QFileInfo::exists(dir.filePath(name)) || QFileInfo(dir.filePath(name)).isSymLink();
         ++number)
        name = stem + QLatin1Char(' ') + QString::number(number) + QLatin1Char('.') + extension;
    return name;
}

Readable readableText(const QString& html)
{
    static const QRegularExpression titlePattern(QStringLiteral("<title[^>]*>([\\s\\S]*?)</title>"),
                                                 pageOptions);
    static const QRegularExpression bodyPattern(QStringLiteral("<(article|main)[\\s\\S]*?</\\1>"),
                                                pageOptions);
    static const QList<QRegularExpression> blocks = [] {
        QList<QRegularExpression> list;
        for (const char* pattern :
             {"<script[\\s\\S]*?</script>", "<style[\\s\\S]*?</style>", "<nav[\\s\\S]*?</nav>",
              "<header[\\s\\S]*?</header>", "<footer[\\s\\S]*?</footer>", "<aside[\\s\\S]*?</aside>",
              "<form[\\s\\S]*?</form>", "<!--[\\s\\S]*?-->"})
            list.append(QRegularExpression(QString::fromLatin1(pattern), pageOptions));
        return list;
    }();
    static const QRegularExpression blockEnd(
        QStringLiteral("</(p|h[1-6]|li|div|br|tr|blockquote)>|<br\\s*/?>"), pageOptions);
    static const QRegularExpression tag(QStringLiteral("<[^>]+>"), pageOptions);
    static const QRegularExpression space(QStringLiteral("\\s+"),
                                          QRegularExpression::UseUnicodePropertiesOption);

    Readable result;
    if (const QRegularExpressionMatch match = titlePattern.match(html); match.hasMatch())
        result.title = match.captured(0).replace(tag, QStringLiteral(" ")).trimmed();

    const QRegularExpressionMatch body = bodyPattern.match(html);
    QString text = body.hasMatch() ? body.captured(0) : html;
    for (const QRegularExpression& block : blocks)
        text.replace(block, QStringLiteral(" "));
    text.replace(blockEnd, QStringLiteral("\n\n"));
    text.replace(tag, QStringLiteral(" "));
    static const QList<std::pair<QString, QString>> entities = {
        {"&nbsp;", " "}, {"&amp;", "&"},        {"&quot;", "\""},      {"&#39;", "'"},         {"&lt;", "<"},
        {"&gt;", ">"},   {"&ndash;", "\u2013"}, {"&mdash;", "\u2014"}, {"&hellip;", "\u2026"},
    };
    for (const auto& [entity, character] : entities) {
        text.replace(entity, character);
        result.title.replace(entity, character);
    }

    QStringList kept;
    for (QString line : text.split(QLatin1Char('\n'))) {
        line = TextTools::trimmedSpaces(line.replace(space, QStringLiteral(" ")));
        if (line.size() > 1)
            kept.append(line);
    }
    result.text = kept.join(QStringLiteral("\n\n"));
    return result;
}

} // namespace ResearchLibrary
