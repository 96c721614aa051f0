#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class LibrarySheet;

// The desktop search index: one file of our own, holding for every sheet that is neither in
// the trash nor locked its title, a preview, the words of its plain text, its folder and tags
// and its dates. The program rewrites it whole when the library changed (SpotlightIndexer); the search
// providers that the desktop asks (GNOME Shell, KRunner) read it, also while the program is
// not running. It holds sheet text, so only its owner may read it (0600).
namespace SearchIndex {

struct Item {
    QString id; // the sheet's relPath
    QString title;
    QString preview;
    QString text;         // the distinct words of the sheet's plain text (see `searchWords`)
    QStringList keywords; // the sheet's folder name ("" at the root), "Vellora", its tags
    QDateTime created;
    QDateTime modified;

    bool operator==(const Item&) const = default;
};

// "search-index.json" in QStandardPaths::AppDataLocation.
QString defaultFilePath();

// What an item is made of, copied from a sheet on the main thread, so the plain text and the
// file can be made on another.
struct Source {
    QString relPath;
    QString title;
    QString content;
    QStringList tags;
    QDateTime created;
    QDateTime modified;
};
Source source(const LibrarySheet& sheet);

// The sheets that may be found: not trashed and not locked, in store order.
QList<LibrarySheet*> indexable(const QList<LibrarySheet*>& sheets);
// Changes whenever the set of sheets or any relative path, modification time or tags change:
// "relPath|seconds|tag,tag" per sheet, sorted, one per line.
QString signature(const QList<LibrarySheet*>& indexable);
Item item(const Source& source);

// The most characters of words an item keeps.
inline constexpr qsizetype maxTextLength = 1024 * 1024;
// What a search needs of a sheet's text: every word of its plain text once, in the order they
// first appear, separated by spaces, up to `maxTextLength` characters. A search term is found
// in it wherever it is found in the whole text, as terms hold no spaces. A long text is made
// plain a piece at a time, so its words cost little more memory than the words themselves.
QString searchWords(const QString& markdown);

QByteArray encode(const QList<Item>& items);
std::optional<QList<Item>> decode(const QByteArray& bytes);
// Writes atomically, readable by the owner only. Returns the failure, or nothing.
std::optional<QString> write(const QString& path, const QList<Item>& items);

// The index as the providers see it: read again whenever the file changed on disk. A missing
// or unreadable file is an empty index.
class Catalog {
public:
    explicit Catalog(QString path);

    // The ids of the items whose title, keywords or text hold every term, ignoring case and
    // accents; title matches first, then the index order.
    QStringList search(const QStringList& terms);
    // Narrows earlier results to those that still match.
    QStringList narrow(const QStringList& ids, const QStringList& terms);
    std::optional<Item> find(const QString& id);

private:
    struct Entry {
        Item item;
        QString foldedTitle;
        QString foldedRest;
    };
    void refresh();
    static QStringList foldedTerms(const QStringList& terms);
    static int rank(const Entry& entry, const QStringList& folded); // -1: no match

    QString m_path;
    QByteArray m_stamp; // inode, size and modification time of the file last read
    QList<Entry> m_entries;
    QHash<QString, qsizetype> m_byId;
};

} // namespace SearchIndex
