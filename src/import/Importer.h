#pragma once

#include "import/AttributedText.h"
#include "import/XmlTree.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

class LibraryStore;

// The import command's work: outside writing into the library as new sheets. Plain text and
// Markdown files as they are (UTF-8, else Windows-1250), rich documents converted to Markdown,
// a Scrivener project as a group mirroring its binder, a folder of Ulysses sheets as a group of
// converted sheets, and any other folder as a group of its text and rich files. Keeps no state;
// runs on the main thread. A failing item becomes a line of the summary and never stops the
// others. The dialog, progress and alert around it are ImportRunner's.
namespace Importer {

const QSet<QString>& textExtensions();
const QSet<QString>& richExtensions();

// Tells which file is being read, for a progress display.
using Progress = std::function<void(const QString& name)>;

struct Result {
    qint64 made = 0;
    // One line per item that failed: its name, ": ", the reason.
    QStringList failures;
    // One line per imported document that lost something on the way: its name, ": ", what.
    QStringList omissions;
};

// The group that imports go to: the group shown in the sidebar, else the inbox.
QString targetGroup(const std::optional<QString>& sidebarGroup);

// One chosen item into the target group.
Result importItem(const QString& path, const QString& group, LibraryStore& library,
                  const Progress& progress = {});
// Every item in turn, then a rescan of the library.
Result importAll(const QStringList& paths, const QString& group, LibraryStore& library,
                 const Progress& progress = {});
Result importScrivener(const QString& path, const QString& group, LibraryStore& library,
                       const Progress& progress = {});
// A folder with Ulysses sheets, else a plain folder of documents.
Result importFolder(const QString& path, const QString& group, LibraryStore& library,
                    const Progress& progress = {});

// The Markdown of a Ulysses sheet's "Content.xml".
QString ulyssesMarkdown(const XmlNode& document);

// What a rich document held that its Markdown does not: empty when nothing was lost.
QString omitted(const AttributedText& text);

// The alert after an import.
QString summaryMessage(qint64 made);
QString summaryDetails(const QStringList& failures, const QString& group, const QStringList& omissions = {});

} // namespace Importer
