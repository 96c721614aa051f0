#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <memory>
#include <optional>

class LibrarySheet;
class LibraryStore;

// Continuous reading of one group: the texts of its sheets (the parts) joined into a scratch
// sheet that no folder holds and nothing saves. Each edit of the scratch text is cut back
// into the parts and handed to the store's change entry, so saving and renaming work as for a
// sheet edited alone; a change of a part made anywhere else, or of the group's sheets and
// their order, builds the joined text again. Sheets whose text already holds the separator
// character are left out, and said so, rather than let the cut lose edits.
//
// The composite editor view owns one session; tests and the benchmark drive it without a
// display. Main thread only.
class CompositeSession : public QObject {
    Q_OBJECT
public:
    CompositeSession(LibraryStore& library, const QString& group, QObject* parent = nullptr);
    ~CompositeSession() override;

    QString group() const { return m_group; }
    // The scratch sheet the editor edits.
    LibrarySheet* scratch() const { return m_scratch.get(); }
    QList<LibrarySheet*> parts() const;
    // Sheets of the group left out because their text holds the separator character.
    QList<LibrarySheet*> leftOut() const;

    // The group's sheets in the author's order, sub-groups after, depth first; sealed and
    // trashed sheets are left out, and so are those holding the separator character.
    QList<LibrarySheet*> selection() const;

    // Flushes every part (saved, renamed after its title) and joins their texts again.
    void rebuild();
    // The editor's edit callback: the scratch text cut back into the parts. A text whose
    // separators no longer match the parts is dropped and the joined text made again.
    void distribute();
    // Builds again when the parts or their texts no longer match the scratch text.
    void sync();

    // Where a part begins in the scratch text; nothing for a sheet that is no part.
    std::optional<qsizetype> offsetOf(const QUuid& sheetID) const;
    // One title per separator: of each part after the first.
    QStringList dividerTitles() const { return m_titles; }
    qint64 wordTotal() const;
    // "Část 1 · 3 listy · 480 slov".
    QString summary() const;
    // Names the left-out sheets; empty when none is.
    QString leftOutNotice() const;

signals:
    // The parts and the scratch text were made again.
    void rebuilt();
    void dividerTitlesChanged();
    // What the header shows changed (word total, parts).
    void summaryChanged();

private:
    void observeLibrary();
    void scheduleSync();
    void partEdited(LibrarySheet* part);
    void refreshTitle(qsizetype index);
    static QString titleOf(const LibrarySheet* part);
    // The sheets of the list that still exist.
    static QList<LibrarySheet*> living(const QList<QPointer<LibrarySheet>>& sheets);

    LibraryStore& m_library;
    QString m_group;
    std::unique_ptr<LibrarySheet> m_scratch;
    QList<QPointer<LibrarySheet>> m_parts;
    QList<QPointer<LibrarySheet>> m_leftOut;
    // The scratch text as last joined or cut, and where each part lies in it.
    QString m_joined;
    QList<qsizetype> m_offsets;
    QList<qsizetype> m_lengths;
    QStringList m_titles;
    bool m_distributing = false;
    bool m_rebuilding = false;
    bool m_syncPending = false;
    QList<QMetaObject::Connection> m_partConnections;
};
