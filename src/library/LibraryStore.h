#pragma once

#include "library/AuthorshipLedger.h"
#include "library/ConflictVersions.h"
#include "library/FolderScanner.h"
#include "library/ImageFolder.h"
#include "library/LibraryGroup.h"
#include "library/LibraryLinks.h"
#include "library/LibraryMeta.h"
#include "library/LibrarySheet.h"
#include "library/MetaFile.h"
#include "library/NotesFolder.h"
#include "library/SheetOrganizer.h"
#include "library/StoreJournal.h"
#include "library/TemplateFolder.h"
#include "library/UnsavedTexts.h"
#include "library/VersionFolder.h"
#include "library/WritingLog.h"
#include "lock/LockKey.h"
#include "platform/Clock.h"
#include "platform/FolderWatcher.h"

#include <QDateTime>
#include <QFuture>
#include <QHash>
#include <QObject>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <functional>
#include <limits>
#include <memory>
#include <optional>

class LibraryLock;
class SaveCycle;

// The library: one folder of Markdown files with a hidden `.vellora` folder of metadata. The
// store owns the sheet objects and the group tree and is the only writer of the library's
// files; it lives on the main thread. Operations never throw: a failure the user should see
// sets `errorMessage`.
class LibraryStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString root READ root NOTIFY rootChanged)
    Q_PROPERTY(QList<LibrarySheet*> sheets READ sheets NOTIFY sheetsChanged)
    Q_PROPERTY(QList<LibraryGroup> groups READ groups NOTIFY groupsChanged)
    Q_PROPERTY(QStringList groupPaths READ groupPaths NOTIFY groupPathsChanged)
    Q_PROPERTY(std::optional<QString> errorMessage READ errorMessage WRITE setErrorMessage NOTIFY
                   errorMessageChanged)
    Q_PROPERTY(qint64 orderRevision READ orderRevision NOTIFY orderRevisionChanged)
    Q_PROPERTY(qint64 versionsRevision READ versionsRevision NOTIFY versionsRevisionChanged)
    Q_PROPERTY(qint64 goalsRevision READ goalsRevision NOTIFY goalsRevisionChanged)
    Q_PROPERTY(qint64 authorshipRevision READ authorshipRevision NOTIFY authorshipRevisionChanged)
    Q_PROPERTY(qint64 entitiesRevision READ entitiesRevision NOTIFY entitiesRevisionChanged)
    Q_PROPERTY(qint64 revisionRevision READ revisionRevision NOTIFY revisionRevisionChanged)
    Q_PROPERTY(qint64 groupStyleRevision READ groupStyleRevision NOTIFY groupStyleRevisionChanged)
    Q_PROPERTY(qint64 researchRevision READ researchRevision NOTIFY researchRevisionChanged)
    Q_PROPERTY(QList<LibraryRecords::SmartGroup> smartGroups READ smartGroups NOTIFY smartGroupsChanged)
    Q_PROPERTY(bool isUnlocked READ isUnlocked NOTIFY isUnlockedChanged)

public:
    using Meta = LibraryRecords::Meta;
    using SheetMeta = LibraryRecords::SheetMeta;
    using GroupGoal = LibraryRecords::GroupGoal;
    using SmartGroup = LibraryRecords::SmartGroup;
    using Publication = LibraryRecords::Publication;
    using GroupAppearance = LibraryRecords::GroupAppearance;
    using LockInfo = LibraryRecords::LockInfo;

    // Touches no file; `start()` does the work.
    explicit LibraryStore(const QString& root, QObject* parent = nullptr);
    ~LibraryStore() override;

    // ----- paths

    QString root() const { return m_root; }
    // The root for the empty string, else the root with the path appended.
    QString url(const QString& relPath) const;
    // The same for a path read from a file (an original path, a group path): nothing when,
    // cleaned, it would leave the root or name the root itself.
    std::optional<QString> urlInside(const QString& relPath) const;
    // The design's names, kept because other parts call them. On Linux there is no iCloud
    // Drive: `iCloudDrive` is always nothing and `isInICloud` always false, so nothing may
    // offer a choice that depends on them. Sync tools' conflict copies are handled by the
    // scan (see ConflictCopies), whatever folder the library lies in.
    static std::optional<QString> iCloudDrive();
    bool isInICloud() const;
    // The path shown to the user: cleaned, with the home folder as "~".
    static QString friendlyPath(const QString& folder);
    QString displayPath() const { return friendlyPath(m_root); }

    // `<root>/.vellora/<area>/<sheet id><suffix>`, the sheet's own file or folder under one
    // area of the hidden folder (versions, notes, authorship, baselines). Nothing unless `id`
    // is a UUID text and the result stays inside that area, so an id from a file can never
    // point elsewhere.
    std::optional<QString> perSheetPath(const QString& area, const QString& id,
                                        const QString& suffix = {}) const;

    // ----- opening and watching the library

    using Template = ::Template;

    // The library folder of this user: the setting `libraryPath`, else "Vellora" in Documents.
    static QString savedRoot();
    // Creates the inbox and the hidden folder, loads the data files, scans, loads the
    // templates, watches the folder and starts the auto-lock timer. Failures set
    // `errorMessage`; whatever can go on goes on.
    void start();
    // Opens as `start()` does, with the walk and the reading of the sheets on another thread,
    // so that a window can show at once: the sheet at `firstSheet` (a path within the
    // library; may be empty) is read at once and listed alone, the rest when the scan
    // arrives. The folder is watched from before the walk lists it; what the watcher reports
    // meanwhile is rescanned once the scan is listed. Then the auto-lock timer starts and
    // `opened()` is emitted. With `walkLater` the walk waits for `startOpeningWalk()` (or
    // `waitUntilOpened()`): a program starting on a large library shows its window first,
    // its readers would otherwise take the processors the window is being built on.
    void startInBackground(const QString& firstSheet, bool walkLater = false);
    // Starts the walk of an opening in the background that waits for it; nothing otherwise.
    void startOpeningWalk();
    // From `startInBackground` until `opened()`.
    bool isOpening() const { return m_openingScan.has_value(); }
    // Takes the opening scan now, waiting for it if need be, so that every sheet is listed;
    // for callers that look a sheet up as soon as the program runs.
    void waitUntilOpened();
    // Brings sheets and groups in line with the folder. The only place where sheet objects
    // are made from existing files; never overwrites unsaved edits.
    void reload();
    // The folder watcher, present after `start()` (and from `startInBackground` on); every
    // batch of its events rescans.
    FolderWatcher* watcher() const { return m_watcher.get(); }
    // Restarts the repeating auto-lock check (every 20 s while the store exists).
    void startLockTimer();

    // Notes and attachments of a sheet, kept under its persistent sheet id.
    // `.vellora/poznamky/<sheet id>`, or nothing while the sheet has no id; makes neither.
    std::optional<QString> notesDir(LibrarySheet* sheet) const;
    QString readNotes(LibrarySheet* sheet) const;
    void writeNotes(LibrarySheet* sheet, const QString& text);
    QStringList attachments(LibrarySheet* sheet) const;
    void addAttachment(LibrarySheet* sheet, const QString& sourcePath);
    void removeAttachment(LibrarySheet* sheet, const QString& attachmentPath);

    // Templates of `.vellora/sablony`, in file-manager order of their names.
    Q_PROPERTY(QList<Template> templateList READ templateList NOTIFY templateListChanged)
    QList<Template> templateList() const { return m_templateList; }
    void refreshTemplates();
    // The templates folder, for showing it in the file manager.
    QString templatesPath() const { return templateFolder().folder(); }
    void saveAsTemplate(LibrarySheet* sheet, const QString& name);
    static QString fillTemplate(const QString& text, const QDateTime& date);
signals:
    void templateListChanged();

public:
    // ----- observed state

    QList<LibrarySheet*> sheets() const { return m_sheets; }
    // Always notifies, so callers compare first. The store takes ownership of the sheets and
    // deletes, later, those that are no longer listed.
    void setSheets(const QList<LibrarySheet*>& sheets);

    QList<LibraryGroup> groups() const { return m_groups; }
    void setGroups(const QList<LibraryGroup>& groups);
    QStringList groupPaths() const { return m_groupPaths; }
    void setGroupPaths(const QStringList& paths);

    std::optional<QString> errorMessage() const { return m_errorMessage; }
    void setErrorMessage(const std::optional<QString>& message);

    // Counters that views of derived data watch; every increment notifies.
    qint64 orderRevision() const { return m_orderRevision; }
    qint64 versionsRevision() const { return m_versionsRevision; }
    qint64 goalsRevision() const { return m_goalsRevision; }
    qint64 authorshipRevision() const { return m_authorshipRevision; }
    qint64 entitiesRevision() const { return m_entitiesRevision; }
    qint64 revisionRevision() const { return m_revisionRevision; }
    qint64 groupStyleRevision() const { return m_groupStyleRevision; }
    qint64 researchRevision() const { return m_researchRevision; }
    void bumpOrderRevision();
    void bumpVersionsRevision();
    void bumpGoalsRevision();
    void bumpAuthorshipRevision();
    void bumpEntitiesRevision();
    void bumpRevisionRevision();
    void bumpGroupStyleRevision();
    void bumpResearchRevision();

    QList<SmartGroup> smartGroups() const { return m_smartGroups; }

    // ----- the metadata file

    const Meta& meta() const { return m_metaFile->meta(); }
    void loadMeta();
    // Reads what another program or computer changed in the metadata and statistics files,
    // and merges the conflict copies a sync tool left of them (then removes the copies); every
    // rescan does it first.
    void takeInOutsideChanges();
    // Every change of the record goes through here or `changeMetaInBackground`: `change` is
    // applied to the record as it is on disk (re-read when another program changed the file)
    // and the whole file is written before this returns, after any change still on its way.
    void changeMeta(const std::function<void(Meta&)>& change);
    // The same for a plain change that nothing waits for on disk (a favourite, a status, an
    // order): the record changes at once and the file is written in the background, so a
    // large file never holds up the main thread. See MetaFile.
    void changeMetaInBackground(const std::function<void(Meta&)>& change);
    // Returns once every change made so far is written to the file (or has failed and said
    // so). Whatever needs the file as the record says (a backup, a switch of the library, an
    // entry of a journal that is dropped once the record is safe) flushes first; `changeMeta`
    // and `flushAll` do it themselves.
    void flushMeta();
    // Writes the record as it stands.
    void saveMeta();
    // Changes the sheet's entry, keyed by its current path, and writes the file.
    void updateMeta(LibrarySheet* sheet, const std::function<void(SheetMeta&)>& change);
    void updateMetaInBackground(LibrarySheet* sheet, const std::function<void(SheetMeta&)>& change);
    // Copies the sheet's entry onto its observed fields; assigns only what differs.
    void applyMeta(LibrarySheet* sheet);

    void setFavorite(LibrarySheet* sheet, bool on);
    void setGoal(LibrarySheet* sheet, std::optional<GoalKind> kind, qint64 target);
    void setSynopsis(LibrarySheet* sheet, const QString& text);
    void setStatus(LibrarySheet* sheet, std::optional<SheetStatus> status);
    void setRevisionFlag(LibrarySheet* sheet, bool on);
    // Records who saved the sheet in a shared library; writes only when the name changes.
    void noteEditor(LibrarySheet* sheet);
    // The user's name for comments and the last-editor record.
    static QString myName();

    // The persistent sheet id, made and saved when the sheet has none.
    QString sheetID(LibrarySheet* sheet);
    std::optional<QString> existingSheetID(LibrarySheet* sheet) const;

    std::optional<Publication> publication(LibrarySheet* sheet, const QUuid& target) const;
    void setPublication(LibrarySheet* sheet, const QUuid& target, const QString& postID,
                        const std::optional<QString>& url);

    GroupAppearance groupAppearance(const QString& groupPath) const;
    void setGroupAppearance(const QString& groupPath, const GroupAppearance& appearance);

    // ----- editing and saving, sheet files, wiki links across the library

    // The editor's entry after every edit; the sheet's `content` already holds the new text.
    // Saving waits for a pause of half a second, naming the file after its title for 2.5 s.
    void contentChanged(LibrarySheet* sheet);
    // Hands the sheet's unsaved text to the save cycle's writer now; a failure, once reported,
    // sets the error message and keeps the text unsaved, so the next edit or flush tries again.
    void write(LibrarySheet* sheet);
    // Saves the sheet now and runs its pending rename; returns once the file is written.
    void writeWithFinalName(LibrarySheet* sheet);
    // The sheets whose text is not in their files: a failed save, or one still on its way.
    QList<LibrarySheet*> sheetsWithUnsavedText() const;
    // What a failed save left: the sheets, the cause the window shows, the copies kept
    // outside the library. A failed save sets it instead of the error message, which would
    // take the writer's keys in the middle of typing.
    UnsavedTexts& unsavedTexts() const { return *m_unsaved; }
    // Writes a copy of every unsaved sheet's text outside the library, for the next start to
    // offer: quitting without the writer's word, or the session ending.
    void keepRecoveryCopies();
    // Puts a copy kept by an earlier run back into this library: into its sheet when it is
    // still here (the sheet's text of the moment kept as a version first), else into a new
    // sheet of the inbox. The copy goes once the text is saved. False, with the error message
    // set, when it cannot go back now.
    bool putBack(const RecoveryCopies::Copy& copy);
    // `writeWithFinalName` for every sheet, in list order.
    void flushAll();
    // Gives the file the sheet's title as its name. Run by the rename timer.
    void renameToTitle(LibrarySheet* sheet);
    // Keeps the text in the sheet's version history; `inBackground` writes it on a worker
    // (the opening text at the first edit), which every later use of the history waits for.
    void snapshot(LibrarySheet* sheet, const QString& text, bool inBackground = false);
    // The save state of every sheet: the text read and saved, the pending save, rename and
    // count, and what the writing statistics and the version history keep between saves.
    SaveCycle& saveCycle() const { return *m_saveCycle; }

    // A new sheet file in the group ("" is the root), inserted first in `sheets`; nothing on
    // failure.
    LibrarySheet* newSheet(const QString& groupPath, const QString& content = {}, bool favorite = false);
    void move(LibrarySheet* sheet, const QString& groupPath);
    // Into the library's trash folder ".Koš", remembering where the sheet came from.
    void trash(LibrarySheet* sheet);
    // Back where it came from, or into the inbox when that folder is gone.
    void restore(LibrarySheet* sheet);
    // The file to the system Trash, its versions removed, its notes to the Trash.
    void deleteForever(LibrarySheet* sheet);
    // Appends `next` to the sheet as one text and trashes `next`, as one step: killed half way,
    // the next opening finishes it or undoes it. False when nothing was joined (the error
    // message says why).
    bool joinSheets(LibrarySheet* sheet, LibrarySheet* next, const QString& joined);
    // Cuts the sheet in two: it keeps `head` and a new sheet in its folder gets `tail`, sealed
    // when the sheet is; as one step as above. The new sheet, or nothing after a failure.
    LibrarySheet* splitSheet(LibrarySheet* sheet, const QString& head, const QString& tail);

    using Backlink = LibraryLinks::Backlink;
    LibrarySheet* sheetTitled(const QString& title) const;
    QList<Backlink> backlinks(LibrarySheet* sheet) const;
    QStringList missingLinks(LibrarySheet* sheet) const;
    // Points the links to the old title in every other sheet at the new one and saves those
    // sheets; returns how many were rewritten.
    int updateLinks(const QString& oldTitle, const QString& newTitle, LibrarySheet* except);

    // ----- history

    using SheetVersion = ::SheetVersion;
    using ConflictVersion = ::ConflictVersion;
    using ConflictChoice = ::ConflictChoice;

    // `renameToTitle` and `snapshot` (declared with the save cycle) are built here: the file
    // takes the sheet's title as its name, links to the old title following first; a version
    // keeps a text (sealed for an encrypted sheet) unless it is blank or the newest already.

    // Saves the sheet with its final name and names the version of its text.
    void saveNamedVersion(LibrarySheet* sheet, const QString& name);
    // Newest first; nothing for a sheet that has no persistent id yet.
    QList<SheetVersion> versions(LibrarySheet* sheet) const;
    // The plain text; empty when unreadable or locked without the key.
    QString readVersion(const SheetVersion& version) const;
    // A blank or absent name removes the version's name.
    void nameVersion(const SheetVersion& version, const std::optional<QString>& name);

    // This computer's text first, then every conflict copy of the sheet's file.
    QList<ConflictVersion> conflictVersions(LibrarySheet* sheet) const;
    void resolveConflict(LibrarySheet* sheet, const ConflictChoice& choice);

    // Stores a pasted or dropped image beside the sheet's group and returns the Markdown
    // link to insert, or nothing after a failure (with the error message set).
    std::optional<QString> storeImage(LibrarySheet* sheet, const LibraryImageSource& source);
    // Replaces every match in each sheet that is not trashed ("$1" templates), the pattern
    // matched against the text folded as `FoldedText` does (a pattern of `LibraryFind`); each changed
    // sheet keeps its old text as a version and is saved and renamed at once. Returns the
    // number of sheets changed. Journaled: a replacement cut short is finished when the
    // library next opens (see finishInterruptedWork). `progress` hears how many of the
    // sheets to change are done.
    int replaceAll(const QRegularExpression& pattern, const QString& templ,
                   const QList<LibrarySheet*>& sheets,
                   const std::function<void(qsizetype done, qsizetype total)>& progress = {});

    // A folder import as one journaled operation: `beginImport` records the files it is to
    // read (relative to `source`, in the order read) and the new group they go to, and
    // returns its id (empty when the journal cannot be written: the import then goes on
    // unrecorded); `importSettled` records each file once it is a sheet or has failed;
    // `endImport` closes it. An import cut short is reported with the files it left when the
    // library next opens.
    QString beginImport(const QString& source, const QString& group, const QStringList& items);
    void importSettled(const QString& id, bool made);
    void endImport(const QString& id);

    // ----- revision baselines, authorship records, library location, first run, legacy import

    // Revision mode: the sheet's text at the start is kept in `.vellora/revize/<sheet id>.md`
    // and the sheet's revision flag is on until the mode ends. An encrypted sheet is refused.
    void startRevision(LibrarySheet* sheet);
    // Deletes the baseline and turns the flag off.
    void endRevision(LibrarySheet* sheet);
    // Nothing while the flag is off, without a sheet id or when the file cannot be read.
    std::optional<QString> revisionBaseline(LibrarySheet* sheet) const;
    // Replaces the baseline text (accepting a change); nothing without a sheet id.
    void setRevisionBaseline(LibrarySheet* sheet, const QString& text);

    using AuthorSpan = ::AuthorSpan;
    struct AuthorshipStats {
        qint64 ai = 0;
        qint64 paste = 0;
        qint64 total = 0;
    };
    // The stored spans of the sheet, read once per sheet id and then kept.
    QList<AuthorSpan> authorship(LibrarySheet* sheet);
    // Stores the spans in `.vellora/autorstvi/<sheet id>.json`; no spans, or an encrypted
    // sheet, removes the file. Failures are ignored.
    void setAuthorship(LibrarySheet* sheet, const QList<AuthorSpan>& spans);
    // Words of the stored spans by origin, and of the sheet's whole text.
    AuthorshipStats authorshipStats(LibrarySheet* sheet);

    // Saves everything and restarts the store on another library folder; with `moveExisting`
    // the current library's contents are first merged into it (names already taken there get
    // " 2", " 3", …, and its metadata file stays in force). Everything is locked by the
    // switch: the key of one library must never seal the sheets of another. When the move
    // fails, the error message says so and the store starts again on the current folder. The
    // settings window asks; it never passes the current root or a folder inside it. A move
    // that would leave this library's sealed sheets under a lock the target does not keep is
    // refused with a message, before anything changes.
    void switchRoot(const QString& newRoot, bool moveExisting);

    // Once per user (the setting `seeded`), and only into a library without sheets: a
    // welcome sheet, a group for blog posts and a sample chapter with a word goal.
    void seedIfNeeded();

    // A text of the legacy object store as a new sheet in the group, its file carrying the
    // legacy dates; a sheet imported into the trash goes back to the inbox when restored.
    // Nothing when the sheet could not be created (the error message says why).
    LibrarySheet* importSheet(const QString& content, const QString& groupPath, const QDateTime& created,
                              const QDateTime& updated);

    // ----- writing statistics

    using WritingStats = ::WritingStats;
    // The words and minutes written, kept in `.vellora/statistiky.json`.
    WritingLog& writingLog() { return *m_writingLog; }
    const WritingStats& writing() const { return m_writingLog->writing(); }
    void loadStats();

    // ----- organising: groups, manual order, tags, smart groups, group goals, entities

    // Creates the folder with its parents; no rescan, failures ignored.
    void ensureGroup(const QString& groupPath);
    // "Nová skupina", else "Nová skupina 2", 3 … under the parent (the root when none); the
    // new path, or nothing with the error message set.
    std::optional<QString> newGroup(const std::optional<QString>& parent = std::nullopt);
    // Renames the folder and re-keys what the metadata keeps under its paths; the group's path
    // afterwards (unchanged when nothing was renamed).
    QString renameGroup(const QString& groupPath, const QString& typedName);
    // Its sheets go to ".Koš", the folder to the system Trash. Stops with a message and
    // leaves the folder when a sheet could not be moved to ".Koš".
    void deleteGroup(const QString& groupPath);
    QStringList childGroupPaths(const QString& groupPath) const;
    // "Doručené" and "Deník" translated, any other group by its last component.
    static QString displayName(const QString& groupPath);

    // The sheets of a group in the author's order; with `recursive`, each sub-group's after
    // the group's own, depth first.
    QList<LibrarySheet*> orderedSheets(const QString& groupPath, bool recursive) const;
    // Puts the sheet just before `before` (last without one), moving its file into the group
    // first when it lies elsewhere or in the trash.
    void reorder(LibrarySheet* sheet, LibrarySheet* before, const QString& groupPath);
    // Moves the sheet `by` places up (negative) or down within its group.
    void shift(LibrarySheet* sheet, qint64 by);
    void saveOrder(const QStringList& fileNames, const QString& groupPath);

    // Every tag of a sheet outside the trash, once, in file-manager order.
    QStringList allTags() const;
    // Trimmed, without empty tags and without repeats that differ only in letter case.
    void setTags(LibrarySheet* sheet, const QStringList& tags);
    void toggleTag(LibrarySheet* sheet, const QString& tag);

    // Replaces the smart group of the same id in place, or adds it at the end.
    void saveSmartGroup(const SmartGroup& group);
    void deleteSmartGroup(const QUuid& id);

    using GoalHolder = SheetOrganizer::GoalHolder;
    std::optional<GroupGoal> groupGoal(const QString& groupPath) const;
    QList<std::pair<QString, GroupGoal>> allGroupGoals() const;
    // No goal removes the group's entry.
    void setGroupGoal(const QString& groupPath, const std::optional<GroupGoal>& goal);
    // The goal of the group or of the nearest group above it; the root never holds one.
    std::optional<GoalHolder> nearestGoal(const QString& groupPath) const;
    // The words of the group's sheets and of its sub-groups, the trash left out.
    qint64 wordCount(const QString& groupPath) const;

    using Mention = SheetOrganizer::Mention;
    void setEntity(LibrarySheet* sheet, std::optional<EntityKind> kind, const QStringList& aliases);
    // The character and place cards outside the trash, of one kind or of both, by title.
    QList<LibrarySheet*> entities(std::optional<EntityKind> kind = std::nullopt) const;
    // Where the entity that the sheet describes is named in other sheets, most mentions first.
    QList<Mention> occurrences(LibrarySheet* entity) const;

    // ----- the lock

    // Installs a sheet file's text: locked text is opened with the lock key when it can be,
    // otherwise the sheet stays sealed with empty content. The one way sheet files are read.
    void load(LibrarySheet* sheet, const QString& raw);
    // The group or one of its parents is listed in the metadata's locked groups.
    bool isLockedGroup(const QString& groupPath) const;

    const std::optional<LockKey>& lockKey() const { return m_lockKey; }
    // Sets or clears the key. `isUnlocked` follows.
    void setLockKey(const std::optional<LockKey>& key);
    bool isUnlocked() const { return m_isUnlocked; }
    // The last edit or unlock, for the auto-lock.
    QDateTime lastActivity() const { return m_lastActivity; }
    // Set-up, unlocking, locking, the password change and locked sheets and groups.
    LibraryLock& libraryLock() const { return *m_lock; }

signals:
    // After every scan of the folder; the desktop search index follows it (connected by the
    // shell at start-up: the library knows nothing of the system layer).
    void scanned();
    // The opening scan of `startInBackground` is listed and the folder watched.
    void opened();
    void rootChanged();
    void sheetsChanged();
    // A field of one of the store's sheets changed: each sheet's own `fieldChanged`, told once
    // more here, so that whoever follows every sheet needs one connection, not one a sheet.
    void sheetFieldChanged(LibrarySheet* sheet, LibrarySheet::Field field);
    void groupsChanged();
    void groupPathsChanged();
    void errorMessageChanged();
    void orderRevisionChanged();
    void versionsRevisionChanged();
    void goalsRevisionChanged();
    void authorshipRevisionChanged();
    void entitiesRevisionChanged();
    void revisionRevisionChanged();
    void groupStyleRevisionChanged();
    void researchRevisionChanged();
    void smartGroupsChanged();
    void isUnlockedChanged();

private:
    // The lock reaches the save state of sheets and the last activity.
    friend class LibraryLock;
    std::unique_ptr<LibraryLock> m_lock;

    // Statistics of the sheet's text after `delayMs`; the save cycle provides it.
    void refreshStats(LibrarySheet* sheet, qint64 delayMs);
    // After another program changed the file: bring sheets, lists and counters up to date.
    void metaReloaded(const Meta& before);
    void mirrorSmartGroups();
    LibrarySheet* sheetAt(const QString& relPath) const;
    // Nothing when a write at the path stays inside the library with links followed; else
    // why not (see InsideLibrary). Every write of the store asks first.
    std::optional<QString> outside(const QString& path) const;
    // The store has just written, moved or removed the sheet file: the watcher's report of
    // it is no outside change and sets off no rescan.
    void noteOwnChange(const QString& path);

    QDateTime m_lastActivity;
    // The version written on a worker, until it is on disk.
    mutable QFuture<VersionFolder::Added> m_snapshotWrite;
    // The local offset from UTC in the minute of the last edit, and that minute.
    int m_editOffset = 0;
    qint64 m_editMinute = std::numeric_limits<qint64>::min();
    QString m_root;
    std::unique_ptr<MetaFile> m_metaFile;
    WritingLog* m_writingLog;
    QList<LibrarySheet*> m_sheets;
    QList<LibraryGroup> m_groups;
    QStringList m_groupPaths;
    std::optional<QString> m_errorMessage;
    qint64 m_orderRevision = 0;
    qint64 m_versionsRevision = 0;
    qint64 m_goalsRevision = 0;
    qint64 m_authorshipRevision = 0;
    qint64 m_entitiesRevision = 0;
    qint64 m_revisionRevision = 0;
    qint64 m_groupStyleRevision = 0;
    qint64 m_researchRevision = 0;
    QList<SmartGroup> m_smartGroups;
    std::optional<LockKey> m_lockKey;
    bool m_isUnlocked = false;

    // ----- opening and watching the library
    void createLibraryFolders();
    // Creates the folders, loads the data files and the templates: what both starts do first.
    void prepareStart();
    // Brings sheets and groups in line with `scan`. Without `whole`, the scan read one sheet
    // alone and says nothing of the others, of groups or of vanished files.
    void applyScan(const ScanResult& scan, bool whole);
    // `applyScan` in three steps, so that a scan on this thread can hand over each sheet as
    // it is read: the sheets listed before the scan, by path; each record found; the rest.
    struct Intake {
        QHash<QString, LibrarySheet*> byPath; // the sheets no record has claimed yet
        QList<LibrarySheet*> found;
        QList<LibrarySheet*> uncounted; // made from the scan, their statistics still to count
    };
    Intake beginIntake() const;
    void takeIn(Intake& intake, const QString& relPath, const ScanRecord& record);
    void finishIntake(Intake& intake, const ScanResult& scan, bool whole);
    // Tells once of the sheet files and folders a scan left out for names that are no UTF-8.
    void reportBadNames(const QStringList& names);
    void watchFolder();
    // Counts the statistics of sheets made by a scan off the main thread; each sheet gets its
    // figures when they arrive, unless a newer count was asked for meanwhile.
    void countLater(const QList<LibrarySheet*>& sheets);
    // The auto-lock check run by the lock timer.
    void checkAutoLock();
    void refreshHasNotes(LibrarySheet* sheet);
    NotesFolder notesFolder() const;
    TemplateFolder templateFolder() const;
    std::unique_ptr<FolderScanner> m_scanner;
    // Every scan takes the next number; a scan that finishes after a newer one is dropped.
    qint64 m_scanGeneration = 0;
    struct OpeningScan {
        QFuture<ScanResult> result;
        std::shared_ptr<FolderScanner> scanner;
        qint64 generation = 0;
        QDateTime now;
        bool walking = false;
    };
    // Present from `startInBackground` until its scan is listed.
    std::optional<OpeningScan> m_openingScan;
    // The watcher reported a change while the opening scan was still to be listed.
    bool m_changedWhileOpening = false;
    std::unique_ptr<FolderWatcher> m_watcher;
    std::unique_ptr<DelayedCall> m_lockTimer;
    QList<Template> m_templateList;
    // Sheets kept after their file vanished, because they hold unsaved edits.
    QSet<QUuid> m_keptWithoutFile;
    // Names on disk that are no UTF-8, already told to the user.
    QSet<QString> m_reportedBadNames;

    // ----- editing and saving, sheet files
    std::unique_ptr<SaveCycle> m_saveCycle;
    UnsavedTexts* m_unsaved;
    // Saves the sheet again after a failure, unless its text meanwhile needs no save.
    void retrySave(LibrarySheet* sheet);
    // The copy of the sheet's text as a recovery copy keeps it: the locked form of a locked
    // sheet; nothing when the text cannot be sealed.
    std::optional<RecoveryCopies::Copy> recoveryCopy(LibrarySheet* sheet) const;
    // Queues the sheet's text (sealed when encrypted) for the writer; its report brings the
    // file's attributes, the save state and the statistics up to date. False when refused.
    bool storeFile(LibrarySheet* sheet);
    // A file changed by another program since the store last read or wrote it keeps its
    // text in the version history before it is replaced.
    void keepForeignText(LibrarySheet* sheet, const QString& path);
    void computeStats(LibrarySheet* sheet);
    // Saves the sheet and moves its file with everything keyed by its path, its conflict copies
    // along, as one journaled step; `origin` says what becomes of its "where it came from"
    // record. False when the file could not be moved.
    bool moveFile(LibrarySheet* sheet, const QString& newPath,
                  StoreJournal::Move::Origin origin = StoreJournal::Move::Origin::keep,
                  const QString& originalPath = {});
    QString uniquePath(const QString& folder, const QString& base, const QString& ext,
                       const std::optional<QString>& current = std::nullopt) const;
    // The manual order of the groups follows a moved file.
    static bool updateOrder(Meta& meta, const QString& from, const QString& to);
    // The folder a trashed sheet goes back to: its former folder while it exists inside the
    // library, else the inbox.
    QString restoreFolder(LibrarySheet* sheet) const;
    // A group path given to a sheet operation, checked to stay inside the library and to name
    // its folders without control characters; spelled as its folders are on disk.
    std::optional<QString> groupFolder(const QString& groupPath) const;
    // Why `groupFolder` refused the path, as a sentence part for the user.
    QString groupRefusal(const QString& groupPath) const;
    // Into the group under a free name, out of the trash when it was there; the checked group
    // path, or nothing when the sheet did not move.
    std::optional<QString> moveIntoGroup(LibrarySheet* sheet, const QString& groupPath);

    // ----- the intent journal (see StoreJournal)
    StoreJournal journal() const;
    // Records the entry before its first step; false, with the message `failure` and the
    // reason set, when it cannot be recorded (then nothing may be done).
    bool beginJournal(StoreJournal::Entry& entry, const QString& failure);
    // What the entry does to the metadata once its moves are made. Idempotent: applied to a
    // record that already holds it, it changes nothing.
    static void applyJournal(Meta& meta, const StoreJournal::Entry& entry);
    // Saves the sheets, then makes the entry's moves (the sheets' own, given with `sheet` set,
    // and those of their conflict copies, added here) with their metadata as one journaled
    // step. `first` runs once the entry is recorded and before the first move (false stops
    // there); `beforeEnd` after the metadata is written. False when a move failed: then the
    // moves made are undone and the error message says why.
    bool moveSheets(StoreJournal::Entry entry, const std::function<bool()>& first = {},
                    const std::function<void()>& beforeEnd = {});
    // Run when the library opens, before the scan: finishes or undoes every entry left in the
    // journal by what is on disk, removes temporary files of our writes that a crash left
    // behind, and says once in the error message what it finished or undid.
    void recoverJournal();
    // What one entry left behind is brought to; the sentence for the report.
    QString recoverEntry(const StoreJournal::Entry& entry);
    // Run once the opening scan is listed: finishes a replacement cut short in the sheets
    // still as they were, reports a folder import cut short with the files it left, and says
    // so in the error message.
    void finishInterruptedWork();
    QString finishReplacement(const StoreJournal::Entry& entry);
    QString reportImport(const StoreJournal::Entry& entry) const;
    // Changes one sheet's text as a replacement does: the old text a version, saved and
    // renamed at once, no words counted.
    void replaceText(LibrarySheet* sheet, const QString& old, const QString& text);
    QHash<QString, StoreJournal::Entry> m_imports;
    // On another thread, while the scan lists the same folders (it reads no temporary file);
    // the opening waits for it before it ends.
    void removeStaleTemporaryFiles();
    QFuture<void> m_staleSweep;
    // The metadata a merge brought along, merged into this library's record; once nothing is
    // left to move, the source's record and emptied folders are removed. False while
    // something stayed behind.
    bool finishMerge(const StoreJournal::Entry& entry);
    // Moves the library at `from` into the folder `to` (recorded in its journal) and opens
    // the record there. The system's reason when the move was refused: `to` is then as it was.
    std::optional<QString> moveLibrary(const QString& from, const QString& to);
    // A merge cut short, met in this library's journal: carried on when the switch had gone
    // past its point of no return, else only its staged copies are removed.
    void recoverMerge(const StoreJournal::Entry& entry, bool committed);
    // What a sheet deleted forever leaves once its file is gone: its conflict copies, versions,
    // notes and metadata entry. Each step may already be done.
    void deleteRemains(const StoreJournal::Entry& entry);
    // Why this library cannot be merged into `target`: it holds sealed sheets and the target
    // keeps another lock record. Nothing when it can.
    std::optional<QString> lockMergeRefusal(const QString& target) const;

    // ----- history
    std::optional<VersionFolder> versionFolderOf(LibrarySheet* sheet) const;
    const LockKey* keyOrNull() const { return m_lockKey ? &*m_lockKey : nullptr; }

    // ----- organising
    // The organiser works on the sheets, the groups and the metadata through the store.
    friend class SheetOrganizer;
    SheetOrganizer m_organizer{*this};

    // ----- revision baselines, authorship records, library location, first run, legacy import
    std::optional<QString> baselinePath(LibrarySheet* sheet) const;
    std::unique_ptr<MetaFile> metaFileFor(const QString& root);
    AuthorshipLedger makeAuthorshipLedger();
    // Spans already read or written, by sheet id; kept for the life of the store.
    AuthorshipLedger m_authorship = makeAuthorshipLedger();
};
