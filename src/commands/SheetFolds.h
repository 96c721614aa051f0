#pragma once

#include <QCollator>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class LibrarySheet;

// The case- and accent-free forms of each sheet's title, folder, file name, tags and text that
// the command palette and quick open compare with a folded query (the same fold as the sheet
// list's search). An entry is kept while the sheet's text, path, tags and sealed state stay
// the same and is made again on its first use after a change, so a keystroke folds only what
// changed since the last one. The text is compared by its shared data, which costs nothing,
// and folded only when a search first reaches it. Main thread only; nothing here observes the
// sheets, so one cache can serve every panel for the life of the window.
class SheetFolds {
public:
    struct Entry {
        // What the entry was made from.
        QString content;
        QString relPath;
        QStringList tags;
        bool sealed = false;

        QString title;
        QString foldedTitle;
        // The folder with " › " between its groups; empty in the library root.
        QString folder;
        QString foldedFolder;
        // The last component of the path, extension included.
        QString foldedFileName;
        QStringList foldedTags;
        // Made on first use.
        QString foldedContent;
        bool contentFolded = false;
        // The title's key in the localized order, made on first use.
        std::optional<QCollatorSortKey> sortKey;
        QString sortLocale;
    };

    const Entry& of(const LibrarySheet& sheet);
    const QString& foldedContent(const LibrarySheet& sheet);
    // The entry with its title's key made for the collator, whose locale name the caller works
    // out once for many sheets.
    const Entry& keyed(const LibrarySheet& sheet, const QCollator& collator, const QString& locale);
    // The texts of those sheets whose folded form is not made yet (sealed sheets aside), for
    // folding on another thread; `adoptFoldedContent` takes the results back.
    QList<std::pair<const LibrarySheet*, QString>> unfoldedContents(const QList<LibrarySheet*>& sheets);
    // Keeps a text folded elsewhere, unless the sheet's text is no longer `content` (a stale
    // result is dropped). The sheet is only compared, never read, so it may be gone.
    void adoptFoldedContent(const LibrarySheet* sheet, const QString& content, const QString& folded);
    // Forgets the sheets that are no longer listed; nothing to do while the list is the one
    // passed last time.
    void keepOnly(const QList<LibrarySheet*>& sheets);

    // The folder part of a relative path ("A/B/x.md" → "A › B"); empty in the root.
    static QString folderOf(const QString& relPath);

private:
    Entry& entry(const LibrarySheet& sheet);

    QHash<const LibrarySheet*, Entry> m_entries;
    QList<LibrarySheet*> m_kept;
};
