#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>

class DelayedCall;
class LibrarySheet;

// The save state of the store's sheets: the text last read from or written to each file, the
// text last saved, the delayed save, rename and count of statistics, and what the writing
// statistics and the version history need to know between saves. Owned by the store, which
// runs the cycle; nothing here touches a file or observes a sheet's fields.
//
// A sheet's entry is made the first time the sheet is asked about (the store asks when it
// takes a sheet into its list), from the text the sheet holds then, and goes with the sheet.
class SaveCycle : public QObject {
    Q_OBJECT
public:
    explicit SaveCycle(QObject* parent = nullptr);
    ~SaveCycle() override;

    // Makes the sheet's entry now, unless it has one: the store takes in sheets whose text
    // was last read from their files.
    void adopt(const LibrarySheet* sheet);
    // A sheet made by a scan, which read `text` and worked out `title` while it did. Its
    // words are counted at its first save, not at the open.
    void adoptScanned(const LibrarySheet* sheet, const QString& text, const QString& title);
    bool knows(const LibrarySheet* sheet) const { return m_states.count(sheet) != 0; }

    // The text last read from or written to the file, exactly as on disk.
    QString diskText(const LibrarySheet* sheet) const;
    void setDiskText(const LibrarySheet* sheet, const QString& text);
    // The content last installed or saved; a sheet whose content differs has unsaved edits.
    QString savedContent(const LibrarySheet* sheet) const;
    void setSavedContent(const LibrarySheet* sheet, const QString& text);
    bool hasUnsavedEdits(const LibrarySheet* sheet) const;

    // The words of the saved content; nothing until they are counted.
    std::optional<qint64> statsBaseline(const LibrarySheet* sheet) const;
    void setStatsBaseline(const LibrarySheet* sheet, std::optional<qint64> words);
    // The next save changes the text without the author writing it (a replace, a restored
    // version): its words are not counted as written.
    bool skipStatsOnce(const LibrarySheet* sheet) const;
    void setSkipStatsOnce(const LibrarySheet* sheet, bool skip);

    // When the text was last kept in the version history.
    std::optional<QDateTime> lastSnapshot(const LibrarySheet* sheet) const;
    void setLastSnapshot(const LibrarySheet* sheet, const std::optional<QDateTime>& time);
    // The first edit keeps the text as it was opened.
    bool needsOpenSnapshot(const LibrarySheet* sheet) const;
    void setNeedsOpenSnapshot(const LibrarySheet* sheet, bool needed);
    // The title other sheets' links point to.
    QString linkTitle(const LibrarySheet* sheet) const;
    void setLinkTitle(const LibrarySheet* sheet, const QString& title);

    // The delayed calls, made at their first start; null before it.
    DelayedCall* saveWork(const LibrarySheet* sheet) const;
    DelayedCall* renameWork(const LibrarySheet* sheet) const;
    DelayedCall* statsWork(const LibrarySheet* sheet) const;
    // Starts the call after `delayMs`, replacing the one still pending.
    void scheduleSave(const LibrarySheet* sheet, const std::function<void()>& action, qint64 delayMs);
    void scheduleRename(const LibrarySheet* sheet, const std::function<void()>& action, qint64 delayMs);
    // Also makes every count still on its way stale.
    void scheduleStats(const LibrarySheet* sheet, const std::function<void()>& action, qint64 delayMs);
    void cancelSave(const LibrarySheet* sheet);
    void cancelRename(const LibrarySheet* sheet);
    // Drops the pending count and every count still on its way.
    void cancelStats(const LibrarySheet* sheet);
    bool isSavePending(const LibrarySheet* sheet) const;
    bool isRenamePending(const LibrarySheet* sheet) const;

    // Counts of statistics carry the generation they were asked in; a count delivered under
    // another one is stale.
    qint64 statsGeneration(const LibrarySheet* sheet) const;

private:
    struct State {
        QString diskText;
        QString savedContent;
        std::optional<qint64> statsBaseline;
        bool skipStatsOnce = false;
        std::optional<QDateTime> lastSnapshot;
        bool needsOpenSnapshot = true;
        QString linkTitle;
        qint64 statsGeneration = 0;
        std::unique_ptr<DelayedCall> saveWork;
        std::unique_ptr<DelayedCall> renameWork;
        std::unique_ptr<DelayedCall> statsWork;
    };

    State& state(const LibrarySheet* sheet) const;
    State& insert(const LibrarySheet* sheet, State&& state) const;

    // Entries are made on first sight, also by the readers.
    mutable std::unordered_map<const LibrarySheet*, State> m_states;
};
