/*
 * Brings documents from outside the library in as Markdown sheets: text and rich files, Scrivener
 * projects, folders of Ulysses sheets and plain folder trees. importItem picks the route from the
 * extension and from whether the path is a folder, and each route ends in newSheet, which hands
 * cleaned text to the store. Folder and project imports first make a group with uniqueGroup, then
 * collect the names of the sheets they made and save them as the group's order. Problems are
 * gathered as lines in a Result, so one bad file does not stop the rest. The folder routes also
 * open a journal entry in the store before the first file and close it after the last.
 */
#include "import/Importer.h"

#include "import/AttributedMarkdown.h"
#include "import/LegacyCodepage.h"
#include "import/NestingLimit.h"
#include "import/RichDocumentReader.h"
#include "import/RtfReader.h"
#include "library/LibraryFolders.h"
#include "library/LibrarySheet.h"
#include "library/LibraryStore.h"
#include "platform/LocalizedOrder.h"
#include "platform/RawFolder.h"
#include "platform/TextFile.h"
#include "text/TextTools.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

#include <algorithm>

namespace Importer {

namespace {

// The context "Importer" must stay the same as in the QT_TRANSLATE_NOOP marks in omitted(), whose
// strings are looked up through this function.
QString tr(const char* text)
{
    return QCoreApplication::translate("Importer", text);
}

// Folders are walked no deeper than this, so a crafted tree cannot exhaust the stack.
constexpr int maxFolderDepth = 64;

// Lower case and without the dot, because they are compared with a lowercased QFileInfo suffix.
const QString scrivenerExtension = QStringLiteral("scriv");
const QString ulyssesExtension = QStringLiteral("ulysses");
const QString rtfdExtension = QStringLiteral("rtfd");

// Fills Result by position: no sheets made and a single failure line, "name: reason".
Result failed(const QString& name, const QString& reason)
{
    return {0, {name + QStringLiteral(": ") + reason}};
}

void add(Result& total, const Result& part)
{
    total.made += part.made;
    total.failures += part.failures;
    total.omissions += part.omissions;
}

// The text without control characters (C0, DEL, C1) other than the line feed and the tab,
// which a document may carry (a page with a NUL) and Markdown has no use for: a NUL makes the
// sheet binary to other programs, and any of them makes its exports unreadable as XML.
QString withoutControlCharacters(const QString& text)
{
    const auto isControl = [](QChar c) {
        return c.category() == QChar::Other_Control && c != u'\n' && c != u'\t';
    };
    // Text with nothing to remove goes back as it is; QString shares its data, so nothing is
    // copied.
    if (std::none_of(text.begin(), text.end(), isControl))
        return text;
    QString kept = text;
    kept.removeIf(isControl);
    return kept;
}

// The file name of the new sheet, or nothing when the store refused it; then the store's reason
// (a full disk, a locked group) goes to `error` as well. Whatever the document carried, the
// sheet gets line feeds only and no control characters (a page may hold a NUL).
std::optional<QString> newSheet(LibraryStore& library, const QString& group, const QString& text,
                                QString* error = nullptr)
{
    // Line endings must be normalized first. The carriage return is itself a control character, so
    // in the other order "a\rb" would lose its break and become "ab".
    const LibrarySheet* sheet =
        library.newSheet(group, withoutControlCharacters(TextTools::normalizeLineEndings(text)), false);
    if (!sheet) {
        if (error)
            *error = library.errorMessage().value_or(tr("List se nepodařilo vytvořit."));
        return std::nullopt;
    }
    // The name without its group, because the callers collect these names for saveOrder, which
    // gets the group separately.
    return QFileInfo(sheet->relPath()).fileName();
}

// The project and folder groups go to the root when the target is the inbox.
QString parentFor(const QString& group)
{
    // An empty string stands for the root, as uniqueGroup takes it. Single files do not pass
    // through here: importItem puts them straight into the group it was given, the inbox included.
    return group == LibraryFolders::inbox ? QString() : group;
}

// Picks a free group name and creates the group before returning, so a later sibling whose name
// comes out the same gets the next number. With "Notes" taken under "Work", the candidates are
// "Work/Notes 2", then "Work/Notes 3". An empty parent means the root.
QString uniqueGroup(const QString& name, const QString& parent, LibraryStore& library)
{
    const QString safe = TextTools::safeFilename(name);
    const QString base = parent.isEmpty() ? safe : parent + u'/' + safe;
    QString candidate = base;
    for (int number = 2; QFileInfo::exists(library.url(candidate)); ++number)
        candidate = base + u' ' + QString::number(number);
    library.ensureGroup(candidate);
    return candidate;
}

// UTF-8 has to be tried first, because its bytes often decode as Windows-1250 too, only to the
// wrong letters: "č" is C4 8D in UTF-8, which Windows-1250 reads as "ÄŤ". `error` is written
// without a check, so it must not be null.
std::optional<QString> readText(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    std::optional<QString> text = TextFile::decodeUtf8(bytes);
    if (!text)
        text = LegacyCodepage::decodeStrict(bytes, 1250);
    if (!text) {
        *error = tr("Soubor není text v kódování UTF-8 ani Windows-1250.");
        return std::nullopt;
    }
    // Sheets hold line feeds only.
    text->replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Runs after the pairs are replaced. If lone carriage returns went first, "a\r\nb" would
    // become "a\n\nb", with an empty line added.
    text->replace(u'\r', u'\n');
    return text;
}

// One text or rich file; the file name of the sheet made, if any. What a rich file lost on the
// way goes to `omissions`.
std::optional<QString> importFile(const QString& path, const QString& group, LibraryStore& library,
                                  QString* error, QString* omissions = nullptr)
{
    // `error` must not be null, since an unsupported extension writes to it directly; `omissions`
    // may be.
    const QFileInfo info(path);
    const QString extension = info.suffix().toLower();
    if (textExtensions().contains(extension)) {
        const std::optional<QString> text = readText(path, error);
        return text ? newSheet(library, group, *text, error) : std::nullopt;
    }
    if (richExtensions().contains(extension)) {
        std::optional<AttributedText> rich = RichDocumentReader::read(path, error);
        if (!rich)
            return std::nullopt;
        QString markdown = AttributedMarkdown::convert(*rich);
        if (omissions)
            *omissions = omitted(*rich);
        // The Markdown and the list of losses are both taken from the rich text, so it can be
        // freed only after them. Freeing it here means that a large document is not held in memory
        // while the sheet is written.
        rich.reset();
        // A rich document that does not open with a heading gets one from its file name, less the
        // last extension: "report.final.docx" starts with "# report.final". Plain text files skip
        // this and keep their first line.
        if (!markdown.startsWith(u'#'))
            markdown = QStringLiteral("# ") + info.completeBaseName() + QStringLiteral("\n\n") + markdown;
        return newSheet(library, group, markdown, error);
    }
    *error = tr("Nepodporovaný formát.");
    return std::nullopt;
}

// ----- Scrivener

bool isSafeBinderId(const QString& id)
{
    // Ids become parts of paths inside the project: letters, digits and hyphens only.
    static const QRegularExpression safe(QStringLiteral("^[A-Za-z0-9-]+$"),
                                         QRegularExpression::UseUnicodePropertiesOption);
    return safe.match(id).hasMatch();
}

// One walk over a project's binder. It is filled by position (package, library, progress), and the
// two references must outlive it. `made` and `failures` add up over all the recursive calls, so
// they are read only once the outermost walk has returned.
struct ScrivenerWalk {
    QString package;
    LibraryStore& library;
    const Progress& progress;
    qint64 made = 0;
    QStringList failures;

    // Markdown of one binder item, empty when neither of the two paths holds a file. The first
    // path that exists decides, and the second is then not tried. The result is trimmed because
    // walk looks at its first character to see whether it already has a heading.
    QString body(const XmlNode& item) const
    {
        QString id = item.attribute(u"UUID");
        if (id.isEmpty())
            id = item.attribute(u"ID");
        // An item with neither attribute also stops here, since the pattern needs at least one
        // character.
        if (!isSafeBinderId(id))
            return {};
        for (const QString& relative : {QStringLiteral("Files/Data/") + id + QStringLiteral("/content.rtf"),
                                        QStringLiteral("Files/Docs/") + id + QStringLiteral(".rtf")}) {
            QFile file(package + u'/' + relative);
            if (!file.exists())
                continue;
            if (!file.open(QIODevice::ReadOnly))
                return {};
            const std::optional<AttributedText> rich = RtfReader::read(file.readAll());
            return rich ? AttributedMarkdown::convert(*rich).trimmed() : QString();
        }
        return {};
    }

    // Makes the sheets of one binder level in `group`, then goes down into children, which get a
    // group named after their item. A text "Chapter" with a body and two child texts gives a sheet
    // "Chapter" and beside it a group "Chapter" with two sheets. Trash and research folders are
    // skipped with everything below them.
    void walk(const QList<const XmlNode*>& items, const QString& group)
    {
        QStringList fileNames;
        for (const XmlNode* item : items) {
            const QString type = item->attribute(u"Type");
            if (type == QLatin1String("TrashFolder") || type == QLatin1String("ResearchFolder"))
                continue;
            const XmlNode* titleNode = item->child(u"Title");
            const QString title = titleNode ? titleNode->allText() : TextTools::untitled();
            const XmlNode* childrenNode = item->child(u"Children");
            const QList<const XmlNode*> children =
                childrenNode ? childrenNode->elements(u"BinderItem") : QList<const XmlNode*>();
            const bool isText = type == QLatin1String("Text");
            if (progress && isText)
                progress(title);
            const QString text = isText ? body(*item) : QString();
            // A text with a body makes a sheet, and so does an empty text without children, so
            // that its title is kept. An empty text with children becomes only a group, and an
            // item of another type never makes a sheet, as its text stays empty.
            if (!text.isEmpty() || (isText && children.isEmpty())) {
                // A body that starts with "#" is kept as it is; otherwise the title becomes the
                // heading. The title "One" with the body "Hello" gives "# One", an empty line and
                // "Hello"; without a body only the heading remains.
                QString sheet = text.startsWith(u'#') ? text
                                : text.isEmpty()
                                    ? QStringLiteral("# ") + title
                                    : QStringLiteral("# ") + title + QStringLiteral("\n\n") + text;
                QString error;
                if (const std::optional<QString> fileName = newSheet(library, group, sheet + u'\n', &error)) {
                    fileNames.append(*fileName);
                    ++made;
                } else {
                    failures.append(title + QStringLiteral(": ") + error);
                }
            }
            if (!children.isEmpty())
                walk(children, uniqueGroup(title, group, library));
        }
        // The order can be saved only now, because the file names are known once the store has
        // made the sheets. A level that made none saves nothing.
        if (!fileNames.isEmpty())
            library.saveOrder(fileNames, group);
    }
};

// ----- Ulysses and plain folders

void collectUlyssesSheets(const QString& folder, int depth, QStringList& sheets)
{
    // The starting folder has depth 0, so folders down to depth 64 are still listed. Links to
    // folders are not followed, so a link back to a parent cannot make the walk loop, and a found
    // sheet package is not searched inside.
    if (depth > maxFolderDepth)
        return;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        if (entry.suffix().toLower() == ulyssesExtension)
            sheets.append(entry.filePath());
        else if (entry.isDir() && !entry.isSymLink())
            collectUlyssesSheets(entry.filePath(), depth + 1, sheets);
    }
}

// A folder counts as a file only when it is an RTFD package, which is read as one document. A
// folder that merely ends in ".txt" does not.
bool isImportableFile(const QFileInfo& entry)
{
    const QString extension = entry.suffix().toLower();
    if (entry.isDir())
        return extension == rtfdExtension;
    return textExtensions().contains(extension) || richExtensions().contains(extension);
}

// Folders that become sub-groups. An RTFD package is left out because it is a document, and
// Scrivener and Ulysses packages because their insides are not files to import one by one.
// findUnreachable repeats this extension test on raw entries, so the two must change together.
bool isPlainSubfolder(const QFileInfo& entry)
{
    const QString extension = entry.suffix().toLower();
    return entry.isDir() && !entry.isSymLink() && extension != rtfdExtension &&
           extension != scrivenerExtension && extension != ulyssesExtension;
}

// Stops at the first hit. It is asked before a group is made, so that a folder with nothing to
// import leaves no empty group behind. Its depth limit matches importPlainFolder: files at depth
// 64 count, deeper ones do not.
bool hasImportableFiles(const QString& folder, int depth)
{
    if (depth > maxFolderDepth)
        return false;
    for (const QFileInfo& entry :
         QDir(folder).entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot)) {
        if (isImportableFile(entry) ||
            (isPlainSubfolder(entry) && hasImportableFiles(entry.filePath(), depth + 1)))
            return true;
    }
    return false;
}

// Both plainFolderItems and importPlainFolder list through this function, which keeps the
// journal's order equal to the order of reading.
QFileInfoList sortedEntries(const QString& folder)
{
    QFileInfoList entries = QDir(folder).entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot);
    std::stable_sort(entries.begin(), entries.end(), [](const QFileInfo& a, const QFileInfo& b) {
        return LocalizedOrder::less(a.fileName(), b.fileName());
    });
    return entries;
}

// A folder import's progress in the store's journal, so that one cut short is reported with
// the files it left when the library next opens.
struct ImportRecord {
    LibraryStore& library;
    // Empty when the store gave no journal entry; both methods then do nothing, so callers need
    // not check.
    QString id;

    void settled(bool made) const
    {
        if (!id.isEmpty())
            library.importSettled(id, made);
    }
    void end() const
    {
        if (!id.isEmpty())
            library.endImport(id);
    }
};

// The files `importPlainFolder` reads, relative to the folder, in the order it reads them.
void plainFolderItems(const QString& folder, const QString& relative, int depth, QStringList& items)
{
    // Must keep the same filter, depth limit and order as importPlainFolder: the files of a folder
    // first, then its sub-folders. A folder with "b.md" and "a/x.md" gives "b.md" and then
    // "a/x.md".
    QList<QFileInfo> subfolders;
    for (const QFileInfo& entry : sortedEntries(folder)) {
        if (isPlainSubfolder(entry))
            subfolders.append(entry);
        else if (isImportableFile(entry))
            items.append(relative + entry.fileName());
    }
    if (depth >= maxFolderDepth)
        return;
    for (const QFileInfo& subfolder : std::as_const(subfolders)) {
        if (hasImportableFiles(subfolder.filePath(), depth + 1))
            plainFolderItems(subfolder.filePath(), relative + subfolder.fileName() + u'/', depth + 1, items);
    }
}

// The files of a plain folder that the import cannot reach because their name, or the name of
// a folder above them, is no UTF-8 (Qt's listings leave such entries out): the topmost such
// names as shown, and how many importable files they hold.
struct Unreachable {
    QStringList names;
    qint64 files = 0;
};

// Walks the raw directory entries. `belowBadName` turns true under the first undecodable folder
// name and stays true below it, where files are still counted but no longer named. An undecodable
// folder with three importable files therefore adds one name and three to the count.
void findUnreachable(const QByteArray& folder, const QString& shownPath, bool belowBadName, int depth,
                     Unreachable& found)
{
    // Sorted by the raw bytes, so the names appear in a fixed order whatever order the listing
    // has.
    std::vector<RawFolder::Entry> entries = RawFolder::list(folder);
    std::sort(entries.begin(), entries.end(),
              [](const RawFolder::Entry& a, const RawFolder::Entry& b) { return a.name < b.name; });
    for (const RawFolder::Entry& entry : entries) {
        // Dot files are hidden, and the QDir listings of the import leave them out as well, so
        // they are not reported as missed.
        if (entry.name.startsWith('.'))
            continue;
        const bool bad = belowBadName || !entry.decodable;
        const QString shown = shownPath + u'/' + entry.shownName;
        const QString extension = QFileInfo(entry.shownName).suffix().toLower();
        const bool plainSubfolder = entry.isFolder && extension != rtfdExtension &&
                                    extension != scrivenerExtension && extension != ulyssesExtension;
        if (plainSubfolder) {
            if (depth >= maxFolderDepth)
                continue;
            // The count before the descent shows afterwards whether the sub-folder held anything
            // importable; if not, its bad name is not worth reporting. A folder is named with a
            // slash at its end.
            const qint64 before = found.files;
            const qsizetype named = found.names.size();
            findUnreachable(folder + '/' + entry.name, shown, bad, depth + 1, found);
            if (bad && !belowBadName && found.files > before)
                found.names.insert(named, shown + u'/');
            continue;
        }
        // The same choice as in isImportableFile, made here from the shown name because QFileInfo
        // does not list these entries.
        const bool importable =
            entry.isFolder ? extension == rtfdExtension
                           : textExtensions().contains(extension) || richExtensions().contains(extension);
        if (!bad || !importable)
            continue;
        ++found.files;
        if (!belowBadName)
            found.names.append(shown);
    }
}

// The line of the summary that names them.
QString unreachableLine(const Unreachable& found)
{
    // The count covers every file below the listed names, so it can be larger than the number of
    // names.
    const QString count = TextTools::num(found.files) + u' ' +
                          TextTools::plural(found.files, {"soubor", "soubory", "souborů"},
                                            {"súbor", "súbory", "súborov"}, {"file", "files"});
    return tr("Vynecháno kvůli názvu, který na disku není platný text UTF-8 (%1): %2. Po přejmenování ve "
              "správci souborů půjde import zopakovat.")
        .arg(count, found.names.join(QStringLiteral(", ")));
}

// Imports one folder level into `group`, which must already exist, and adds to the shared
// `result`. `shownPath` serves only the messages, which name a file by its path from the imported
// folder.
void importPlainFolder(const QString& folder, const QString& shownPath, const QString& group, int depth,
                       LibraryStore& library, const Progress& progress, Result& result,
                       const ImportRecord& record)
{
    QStringList fileNames;
    QList<QFileInfo> subfolders;
    for (const QFileInfo& entry : sortedEntries(folder)) {
        if (isPlainSubfolder(entry)) {
            subfolders.append(entry);
            continue;
        }
        if (!isImportableFile(entry))
            continue;
        const QString shown = shownPath + u'/' + entry.fileName();
        if (progress)
            progress(entry.fileName());
        QString error;
        QString omissions;
        const std::optional<QString> fileName =
            importFile(entry.filePath(), group, library, &error, &omissions);
        if (fileName) {
            fileNames.append(*fileName);
            ++result.made;
        } else {
            // The fallback text covers a reader that failed without giving a reason.
            result.failures.append(shown + QStringLiteral(": ") +
                                   (error.isEmpty() ? tr("Soubor se nepodařilo načíst.") : error));
        }
        if (!omissions.isEmpty())
            result.omissions.append(shown + QStringLiteral(": ") + omissions);
        // Settles each file once, whether or not a sheet was made, to match the list given to
        // beginImport.
        record.settled(fileName.has_value());
    }
    library.saveOrder(fileNames, group);
    if (depth >= maxFolderDepth)
        return;
    for (const QFileInfo& subfolder : std::as_const(subfolders)) {
        // This check must come before the call below, because uniqueGroup creates the group while
        // the arguments are worked out.
        if (!hasImportableFiles(subfolder.filePath(), depth + 1))
            continue;
        importPlainFolder(subfolder.filePath(), shownPath + u'/' + subfolder.fileName(),
                          uniqueGroup(subfolder.fileName(), group, library), depth + 1, library, progress,
                          result, record);
    }
}

// Declared ahead because ulyssesNode and ulyssesContent call each other down the tree.
QString ulyssesContent(const XmlNode& node);

// Turns one XML node into Markdown. Text and tags are copied as they stand, an "element" is
// written by its kind, and any other node only passes on what its children give.
QString ulyssesNode(const XmlNode& node)
{
    if (node.isText())
        return node.text;
    if (node.is(u"tag"))
        return node.allText();
    // Dropped from the running text, or a link's address would appear inside its caption; the link
    // case below reads its attributes directly.
    if (node.is(u"attribute") || node.is(u"attachment"))
        return {};
    if (!node.is(u"element"))
        return ulyssesContent(node);
    const QString kind = node.attribute(u"kind");
    const QString content = ulyssesContent(node);
    // Both kinds become a CriticMarkup comment.
    if (kind == QLatin1String("annotation") || kind == QLatin1String("comment"))
        return QStringLiteral("{>>") + content + QStringLiteral("<<}");
    if (kind == QLatin1String("link")) {
        QString target;
        for (const XmlNode* attribute : node.elements(u"attribute")) {
            if (attribute->attribute(u"identifier") == QLatin1String("URL")) {
                target = attribute->allText();
                break;
            }
        }
        // When the target is refused, the caption stays as plain text.
        if (!AttributedMarkdown::isSafeLinkTarget(target))
            return content;
        return u'[' + content + QStringLiteral("](") + target + u')';
    }
    // Without an end tag the start tag closes the element too: "**" around "bold" gives
    // "**bold**". The presence of the attribute is tested, not its value, so an end tag that is
    // given but empty closes with nothing.
    const QString start = node.attribute(u"startTag");
    const QString end = node.hasAttribute(u"endTag") ? node.attribute(u"endTag") : start;
    return start + content + end;
}

QString ulyssesContent(const XmlNode& node)
{
    QString result;
    for (const XmlNode& child : node.children)
        result += ulyssesNode(child);
    return result;
}

// The "p" elements whose parent is a "string" element, in document order.
void ulyssesParagraphs(const XmlNode& node, QList<const XmlNode*>& found)
{
    // The list points into the tree, so the document must outlive it and must not change
    // meanwhile. The search goes on inside a found paragraph as well.
    for (const XmlNode& child : node.children) {
        if (child.isText())
            continue;
        if (node.is(u"string") && child.is(u"p"))
            found.append(&child);
        ulyssesParagraphs(child, found);
    }
}

// Puts the sheets into one new group in localized order, whatever sub-folders they came from.
// `folder` is the base for the relative paths in the journal.
Result importUlysses(const QString& folder, const QStringList& found, const QString& folderName,
                     const QString& group, LibraryStore& library, const Progress& progress)
{
    QStringList sheets = found;
    LocalizedOrder::sort(sheets);
    const QString newGroup = uniqueGroup(folderName, parentFor(group), library);
    QStringList items;
    for (const QString& sheet : std::as_const(sheets))
        items << QDir(folder).relativeFilePath(sheet);
    // The journal entry names the new group, so the group has to be made first, and the entry must
    // be open before the first sheet is settled.
    const ImportRecord record{library, library.beginImport(folder, newGroup, items)};
    Result result;
    QStringList fileNames;
    const auto importOne = [&](const QString& sheet) {
        QFile file(sheet + QStringLiteral("/Content.xml"));
        if (!file.open(QIODevice::ReadOnly))
            return false;
        const std::optional<XmlNode> document = XmlTree::parse(file.readAll());
        if (!document)
            return false;
        const QString markdown = ulyssesMarkdown(*document);
        // A sheet without text makes no file; it is still settled below, as not made.
        if (markdown.isEmpty())
            return false;
        QString error;
        const std::optional<QString> fileName = newSheet(library, newGroup, markdown, &error);
        if (!fileName) {
            result.failures.append(QFileInfo(sheet).fileName() + QStringLiteral(": ") + error);
            return false;
        }
        fileNames.append(*fileName);
        ++result.made;
        return true;
    };
    for (const QString& sheet : std::as_const(sheets)) {
        if (progress)
            progress(QFileInfo(sheet).fileName());
        record.settled(importOne(sheet));
    }
    library.saveOrder(fileNames, newGroup);
    record.end();
    return result;
}

} // namespace

const QSet<QString>& textExtensions()
{
    static const QSet<QString> extensions = {QStringLiteral("md"), QStringLiteral("markdown"),
                                             QStringLiteral("txt"), QStringLiteral("text")};
    return extensions;
}

const QSet<QString>& richExtensions()
{
    // "rtfd" is a folder on disk, which is why importItem and isImportableFile treat that
    // extension apart from other folders.
    static const QSet<QString> extensions = {
        QStringLiteral("docx"), QStringLiteral("doc"),  QStringLiteral("rtf"), QStringLiteral("rtfd"),
        QStringLiteral("odt"),  QStringLiteral("html"), QStringLiteral("htm"), QStringLiteral("webarchive")};
    return extensions;
}

QString targetGroup(const std::optional<QString>& sidebarGroup)
{
    // Only a missing group becomes the inbox; an empty string is a group of its own and is passed
    // on.
    return sidebarGroup ? *sidebarGroup : LibraryFolders::inbox;
}

// The Scrivener test comes first because a project is itself a folder and would otherwise be taken
// for a folder of documents. The result's single failure line stands for the whole item when a
// file could not be read.
Result importItem(const QString& path, const QString& group, LibraryStore& library, const Progress& progress)
{
    const QFileInfo info(path);
    const QString extension = info.suffix().toLower();
    if (extension == scrivenerExtension)
        return importScrivener(path, group, library, progress);
    if (info.isDir() && extension != rtfdExtension)
        return importFolder(path, group, library, progress);
    if (progress)
        progress(info.fileName());
    QString error;
    QString omissions;
    Result result;
    if (importFile(path, group, library, &error, &omissions))
        result.made = 1;
    else
        result = failed(info.fileName(), error.isEmpty() ? tr("Soubor se nepodařilo načíst.") : error);
    if (!omissions.isEmpty())
        result.omissions.append(info.fileName() + QStringLiteral(": ") + omissions);
    return result;
}

Result importAll(const QStringList& paths, const QString& group, LibraryStore& library,
                 const Progress& progress)
{
    Result total;
    for (const QString& path : paths)
        add(total, importItem(path, group, library, progress));
    // Once, after all the paths. importItem does not reload by itself, so a caller that uses it
    // directly has to see to that.
    library.reload();
    return total;
}

Result importScrivener(const QString& path, const QString& group, LibraryStore& library,
                       const Progress& progress)
{
    const QFileInfo info(path);
    const QDir package(path);
    if (!info.isDir() || !info.isReadable())
        return failed(info.fileName(), tr("Projekt nelze otevřít."));
    QString projectFile;
    // Sorted by name, so that with several such files the choice is the same each time.
    for (const QString& entry :
         package.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        if (QFileInfo(entry).suffix() == QLatin1String("scrivx")) {
            projectFile = package.filePath(entry);
            break;
        }
    }
    if (projectFile.isEmpty())
        return failed(info.fileName(), tr("V projektu chybí soubor .scrivx."));
    QFile file(projectFile);
    if (!file.open(QIODevice::ReadOnly))
        return failed(info.fileName(), file.errorString());
    QString reason;
    const std::optional<XmlNode> project = XmlTree::parse(file.readAll(), &reason);
    if (!project)
        return failed(info.fileName(), reason);

    // Made only after the project file has been read and parsed, so a project that fails above
    // leaves no empty group.
    const QString projectGroup = uniqueGroup(info.completeBaseName(), parentFor(group), library);
    // The draft's children are lifted to the top of the new group and come before all other items,
    // so the draft folder makes no group of its own. Both lists point into `project`, which must
    // live until the walk ends.
    QList<const XmlNode*> drafts;
    QList<const XmlNode*> others;
    if (const XmlNode* binder = project->child(u"Binder")) {
        for (const XmlNode* item : binder->elements(u"BinderItem")) {
            if (item->attribute(u"Type") != QLatin1String("DraftFolder")) {
                others.append(item);
                continue;
            }
            if (const XmlNode* children = item->child(u"Children"))
                drafts += children->elements(u"BinderItem");
        }
    }
    ScrivenerWalk walk{path, library, progress};
    walk.walk(drafts + others, projectGroup);
    return {walk.made, walk.failures, {}};
}

Result importFolder(const QString& path, const QString& group, LibraryStore& library,
                    const Progress& progress)
{
    const QFileInfo info(path);
    QStringList sheets;
    // A path that is itself a Ulysses package is the only sheet. Otherwise, a single Ulysses sheet
    // found in the tree decides the route for the whole folder, and other files in it are then not
    // read.
    if (info.suffix().toLower() == ulyssesExtension)
        sheets.append(path);
    else
        collectUlyssesSheets(path, 0, sheets);
    if (!sheets.isEmpty())
        return importUlysses(info.isDir() ? path : info.path(), sheets, info.completeBaseName(), group,
                             library, progress);
    // Any other folder of documents: its files, with its sub-folders as sub-groups.
    Unreachable unreachable;
    // Looked up before the test for importable files: if all the documents have undecodable names,
    // the user gets their names rather than the message that the folder holds nothing supported.
    // The raw walk needs the path as the bytes used on disk.
    findUnreachable(QFile::encodeName(path), info.fileName(), false, 0, unreachable);
    if (!hasImportableFiles(path, 0)) {
        if (unreachable.files > 0)
            return {0, {unreachableLine(unreachable)}};
        return failed(info.fileName(), tr("Ve složce nejsou listy Ulyssesu ani jiné podporované soubory."));
    }
    Result result;
    const QString newGroup = uniqueGroup(info.fileName(), parentFor(group), library);
    QStringList items;
    plainFolderItems(path, QString(), 0, items);
    // The full list goes into the journal before any file is read; importPlainFolder then settles
    // the files in that order, and end() closes the entry.
    const ImportRecord record{library, library.beginImport(path, newGroup, items)};
    importPlainFolder(path, info.fileName(), newGroup, 0, library, progress, result, record);
    record.end();
    // Reported even when other files were imported. These files are not in the journal's list,
    // since the listing behind it does not see them.
    if (unreachable.files > 0)
        result.failures.append(unreachableLine(unreachable));
    return result;
}

// Joins the paragraphs into Markdown. Neighbouring list items or quote lines are one line feed
// apart, everything else has an empty line between: "- a", "- b", "Text" gives "- a\n-
// b\n\nText\n". Blank paragraphs are skipped, and a document of nothing else gives an empty
// string, which importUlysses tests for.
QString ulyssesMarkdown(const XmlNode& document)
{
    QList<const XmlNode*> paragraphs;
    ulyssesParagraphs(document, paragraphs);
    // Matches "1. " and "2) ", but not "2024 ", which has no dot or bracket after the digits.
    static const QRegularExpression numbered(QStringLiteral("^\\d+[.)] "),
                                             QRegularExpression::UseUnicodePropertiesOption);
    enum class Kind { list, quote, paragraph };
    QString result;
    std::optional<Kind> previous;
    for (const XmlNode* paragraph : std::as_const(paragraphs)) {
        const QString line = ulyssesContent(*paragraph);
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty())
            continue;
        Kind kind = Kind::paragraph;
        if (trimmed.startsWith(QLatin1String("- ")) || trimmed.startsWith(QLatin1String("* ")) ||
            trimmed.startsWith(QLatin1String("+ ")) || numbered.match(trimmed).hasMatch())
            kind = Kind::list;
        else if (trimmed.startsWith(u'>'))
            kind = Kind::quote;
        if (previous)
            result +=
                *previous == kind && kind != Kind::paragraph ? QStringLiteral("\n") : QStringLiteral("\n\n");
        // The untrimmed line goes in, so the indent of a nested list item survives; the trimmed
        // copy serves only to tell the kind.
        result += line;
        previous = kind;
    }
    return previous ? result + u'\n' : QString();
}

QString omitted(const AttributedText& text)
{
    int pictures = 0;
    for (const AttributedRun& run : text.runs()) {
        // Counts characters, not runs, because neighbouring pictures with equal attributes can
        // share a run: a run of length three counts as three pictures.
        if (run.attributes.attachment)
            pictures += int(run.length);
    }
    QStringList parts;
    // `what` reaches tr() as a variable, which the translation tools cannot collect, so each text
    // passed in needs its QT_TRANSLATE_NOOP mark.
    const auto add = [&parts](int count, const char* what) {
        if (count > 0)
            parts.append(tr(what) + QStringLiteral(" (") + QString::number(count) + u')');
    };
    add(pictures, QT_TRANSLATE_NOOP("Importer", "obrázky"));
    const QMap<AttributedText::Omission, int>& omitted = text.omitted();
    add(omitted.value(AttributedText::Omission::textBox), QT_TRANSLATE_NOOP("Importer", "textová pole"));
    add(omitted.value(AttributedText::Omission::equation), QT_TRANSLATE_NOOP("Importer", "rovnice"));
    add(omitted.value(AttributedText::Omission::comment), QT_TRANSLATE_NOOP("Importer", "komentáře"));
    add(omitted.value(AttributedText::Omission::nestedTable),
        QT_TRANSLATE_NOOP("Importer", "tabulky v tabulkách (jejich text je v buňce)"));
    // Built apart from the others because its text also carries the depth limit.
    if (const int deep = omitted.value(AttributedText::Omission::deepNesting); deep > 0)
        parts.append(
            tr("značky vnořené hlouběji než %1 úrovní (jejich text zůstal)").arg(NestingLimit::maxDepth) +
            QStringLiteral(" (") + QString::number(deep) + u')');
    // Empty means nothing was lost, and callers test for that before adding a line. With three
    // pictures and one equation the result is "nepřeneseno: obrázky (3), rovnice (1)".
    if (parts.isEmpty())
        return {};
    return tr("nepřeneseno: %1").arg(parts.join(QStringLiteral(", ")));
}

QString summaryMessage(qint64 made)
{
    if (made <= 0)
        return tr("Nic se neimportovalo");
    return tr("Importováno: %1 %2").arg(TextTools::num(made), TextTools::sheets(made));
}

QString summaryDetails(const QStringList& failures, const QString& group, const QStringList& omissions)
{
    // Failures take the place of the hint where to find the sheets, while the omissions are added
    // in both cases. The hint shows only the last part of the group's path, so "Work/Notes"
    // appears as "Notes".
    QString details =
        !failures.isEmpty()
            ? tr("Některé soubory se nepodařilo načíst:") + u'\n' + failures.join(u'\n')
            : tr("Najdete je ve skupině „%1“ nebo v nové skupině projektu.").arg(QFileInfo(group).fileName());
    if (!omissions.isEmpty())
        details += QStringLiteral("\n\n") + tr("Co se do listů nepřeneslo:") + u'\n' + omissions.join(u'\n');
    return details;
}

} // namespace Importer
