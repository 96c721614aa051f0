#pragma once

#include "export/Exporter.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class LibrarySheet;
class LibraryStore;

// Sheets as a folder of Markdown files for static-site generators (Hugo, Jekyll, Astro): one
// slug-named file per sheet with a front matter block (title, date, tags, draft), wiki links
// between the exported sheets as site links, pictures of the group's ".obrazky" folder copied
// into "images", inline comments and a first heading that only repeats the title dropped.
// Nothing is ever written outside the chosen folder, whatever a sheet's "slug" says.
namespace Exporter {

// What the web export reads of a sheet, taken on the main thread.
struct WebSheet {
    QString title;
    QString content;
    QDateTime createdAt;
    QStringList tags;
    std::optional<ImageBase> base;

    // A sheet of `store`, its pictures in its folder there.
    static WebSheet of(const LibraryStore& store, const LibrarySheet& sheet);
};

struct WebExportCount {
    int files = 0;
    int images = 0;
};

// Writes the files; the first error stops the export (what was written stays).
std::optional<QString> writeForWeb(const QList<WebSheet>& sheets, const QString& folder,
                                   WebExportCount* count);

// The file name stems in order: front matter "slug" made safe, else the title's slug, numbered
// from the title's slug on a clash.
QStringList webSlugs(const QList<WebSheet>& sheets);

// One output file of a sheet, given the slugs of the exported titles; pictures are not copied.
QString webText(const WebSheet& sheet, const QHash<QString, QString>& linkMap);

// How a title and a wiki link target are compared: no-break spaces as spaces, trimmed,
// lower-cased, composed.
QString titleKey(const QString& title);

} // namespace Exporter
