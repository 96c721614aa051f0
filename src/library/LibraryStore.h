#pragma once

#include "library/LibraryGroup.h"
#include "library/LibraryMeta.h"
#include "library/LibrarySheet.h"
#include "library/MetaFile.h"
#include "lock/LockKey.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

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

    // The hidden folder and the metadata file inside the root.
    static inline const QString hiddenFolder = QStringLiteral(".vellora");
    static inline const QString metaFileName = QStringLiteral("knihovna.json");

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
    // Linux has no iCloud Drive: always nothing.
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
    // Every change of the record goes through here: `change` is applied to the record as it
    // is on disk (re-read when another program changed the file) and the whole file is
    // written at once.
    void changeMeta(const std::function<void(Meta&)>& change);
    // Writes the record as it stands.
    void saveMeta();
    // Changes the sheet's entry, keyed by its current path, and writes the file.
    void updateMeta(LibrarySheet* sheet, const std::function<void(SheetMeta&)>& change);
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
    QDateTime lastActivity;

signals:
    void rootChanged();
    void sheetsChanged();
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
    // Statistics of the sheet's text after `delayMs`; the save cycle provides it.
    void refreshStats(LibrarySheet* sheet, qint64 delayMs);
    // After another program changed the file: bring sheets, lists and counters up to date.
    void metaReloaded(const Meta& before);
    void mirrorSmartGroups();
    LibrarySheet* sheetAt(const QString& relPath) const;

    QString m_root;
    std::unique_ptr<MetaFile> m_metaFile;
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
};
