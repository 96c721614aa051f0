#pragma once

#include "library/SheetTypes.h"
#include "text/TextTools.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QUuid>
#include <functional>
#include <optional>

struct ScanRecord;
class SaveCycle;

// One sheet file of the library. Observed fields notify only when assigned a different value.
// The save state of the sheet is kept by the store's save cycle (see SaveCycle).
class LibrarySheet : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString relPath READ relPath WRITE setRelPath NOTIFY relPathChanged)
    Q_PROPERTY(QString content READ content WRITE setContent NOTIFY contentChanged)
    Q_PROPERTY(QDateTime createdAt READ createdAt WRITE setCreatedAt NOTIFY createdAtChanged)
    Q_PROPERTY(QDateTime updatedAt READ updatedAt WRITE setUpdatedAt NOTIFY updatedAtChanged)
    Q_PROPERTY(bool favorite READ favorite WRITE setFavorite NOTIFY favoriteChanged)
    Q_PROPERTY(std::optional<GoalKind> goalKind READ goalKind WRITE setGoalKind NOTIFY goalKindChanged)
    Q_PROPERTY(qint64 goalTarget READ goalTarget WRITE setGoalTarget NOTIFY goalTargetChanged)
    Q_PROPERTY(bool trashed READ trashed WRITE setTrashed NOTIFY trashedChanged)
    Q_PROPERTY(QStringList tags READ tags WRITE setTags NOTIFY tagsChanged)
    Q_PROPERTY(bool hasNotes READ hasNotes WRITE setHasNotes NOTIFY hasNotesChanged)
    Q_PROPERTY(bool hasConflict READ hasConflict WRITE setHasConflict NOTIFY hasConflictChanged)
    Q_PROPERTY(std::optional<SheetStatus> status READ status WRITE setStatus NOTIFY statusChanged)
    Q_PROPERTY(QString synopsis READ synopsis WRITE setSynopsis NOTIFY synopsisChanged)
    Q_PROPERTY(
        std::optional<EntityKind> entityKind READ entityKind WRITE setEntityKind NOTIFY entityKindChanged)
    Q_PROPERTY(QStringList aliases READ aliases WRITE setAliases NOTIFY aliasesChanged)
    Q_PROPERTY(bool inRevision READ inRevision WRITE setInRevision NOTIFY inRevisionChanged)
    Q_PROPERTY(std::optional<QString> editedBy READ editedBy WRITE setEditedBy NOTIFY editedByChanged)
    Q_PROPERTY(TextStats textStats READ textStats WRITE setTextStats NOTIFY textStatsChanged)
    Q_PROPERTY(bool encrypted READ encrypted WRITE setEncrypted NOTIFY encryptedChanged)
    Q_PROPERTY(bool sealed READ sealed WRITE setSealed NOTIFY sealedChanged)

public:
    // A sheet made from a file: `relPath` is root-relative with "/" separators. Its statistics
    // are counted at once.
    LibrarySheet(const QString& relPath, const QString& text, const QDateTime& createdAt,
                 const QDateTime& updatedAt, QObject* parent = nullptr);
    // A sheet made by a scan, which worked out the title while it read the file. The
    // statistics are left to the store, which counts them off the main thread: a library of
    // thousands of sheets would otherwise open only after all were counted.
    LibrarySheet(const QString& relPath, const ScanRecord& record, QObject* parent = nullptr);
    ~LibrarySheet() override;

    // Identity for this run only; the persistent sheet id lives in the metadata.
    QUuid id() const { return m_id; }

    // Sealed sheets show their file name, since their text is not in memory.
    QString title() const;

    static bool isTrashPath(const QString& relPath);

    // The sheet's folder is the group or lies below it ("Románky/a.md" is not in "Román").
    bool isIn(const QString& group) const;

    QString relPath() const { return m_relPath; }
    QString content() const
    {
        if (m_produceContent)
            settleContent();
        return m_content;
    }
    QDateTime createdAt() const { return m_createdAt; }
    QDateTime updatedAt() const { return m_updatedAt; }
    // `updatedAt` in milliseconds since the epoch, worked out once: converting a local time
    // costs, and sorting thousands of sheets by it would convert each of them.
    qint64 updatedMs() const { return m_updatedMs; }
    bool favorite() const { return m_favorite; }
    std::optional<GoalKind> goalKind() const { return m_goalKind; }
    qint64 goalTarget() const { return m_goalTarget; }
    bool trashed() const { return m_trashed; }
    QStringList tags() const { return m_tags; }
    bool hasNotes() const { return m_hasNotes; }
    bool hasConflict() const { return m_hasConflict; }
    std::optional<SheetStatus> status() const { return m_status; }
    QString synopsis() const { return m_synopsis; }
    std::optional<EntityKind> entityKind() const { return m_entityKind; }
    QStringList aliases() const { return m_aliases; }
    bool inRevision() const { return m_inRevision; }
    std::optional<QString> editedBy() const { return m_editedBy; }
    TextStats textStats() const { return m_textStats; }
    bool encrypted() const { return m_encrypted; }
    bool sealed() const { return m_sealed; }

    void setRelPath(const QString& value);
    void setContent(const QString& value);
    // A content that is built when first read: an editor gives its text this way as it is
    // typed, so that a keystroke does not build the whole text. The change is announced at
    // once, as a changed content is; whoever reads the content gets the text as `produce`
    // builds it then. The giver settles the content before it lets its text go.
    // `head` gives the first units of that text, from which the title is read when they
    // settle it.
    void setContentSource(std::function<QString()> produce, std::function<QString(int units)> head = {});
    // Builds a content given by a source now; nothing to do for any other.
    void settleContent() const;
    void setCreatedAt(const QDateTime& value);
    void setUpdatedAt(const QDateTime& value);
    void setFavorite(bool value);
    void setGoalKind(std::optional<GoalKind> value);
    void setGoalTarget(qint64 value);
    void setTrashed(bool value);
    void setTags(const QStringList& value);
    void setHasNotes(bool value);
    void setHasConflict(bool value);
    void setStatus(std::optional<SheetStatus> value);
    void setSynopsis(const QString& value);
    void setEntityKind(std::optional<EntityKind> value);
    void setAliases(const QStringList& value);
    void setInRevision(bool value);
    void setEditedBy(const std::optional<QString>& value);
    void setTextStats(const TextStats& value);
    void setEncrypted(bool value);
    void setSealed(bool value);

    // Which observed field changed, sent with that field's own signal: a watcher of many fields
    // of thousands of sheets needs one connection a sheet, not one a field.
    enum class Field {
        relPath,
        content,
        createdAt,
        updatedAt,
        favorite,
        goalKind,
        goalTarget,
        trashed,
        tags,
        hasNotes,
        hasConflict,
        status,
        synopsis,
        entityKind,
        aliases,
        inRevision,
        editedBy,
        textStats,
        encrypted,
        sealed
    };
    Q_ENUM(Field)

signals:
    void fieldChanged(LibrarySheet::Field field);
    void relPathChanged();
    void contentChanged();
    void createdAtChanged();
    void updatedAtChanged();
    void favoriteChanged();
    void goalKindChanged();
    void goalTargetChanged();
    void trashedChanged();
    void tagsChanged();
    void hasNotesChanged();
    void hasConflictChanged();
    void statusChanged();
    void synopsisChanged();
    void entityKindChanged();
    void aliasesChanged();
    void inRevisionChanged();
    void editedByChanged();
    void textStatsChanged();
    void encryptedChanged();
    void sealedChanged();

private:
    template <typename T> void assign(T& field, const T& value, void (LibrarySheet::*changed)(), Field which)
    {
        if (field == value)
            return;
        field = value;
        emit(this->*changed)();
        emit fieldChanged(which);
        relay(which);
    }
    // Tells the store the sheet belongs to, if any.
    void relay(Field which);

    friend class SaveCycle;
    // The save cycle that keeps this sheet's save state; it forgets the sheet when the sheet
    // goes. A connection to `destroyed` would do the same at the cost of one allocated
    // connection a sheet, which a library of thousands of sheets pays while it opens.
    SaveCycle* m_saveCycle = nullptr;

    const QUuid m_id;
    QString m_relPath;
    mutable QString m_content;
    mutable std::function<QString()> m_produceContent; // of a content given by a source
    mutable std::function<QString(int)> m_contentHead;
    QDateTime m_createdAt;
    QDateTime m_updatedAt;
    qint64 m_updatedMs;
    bool m_favorite = false;
    std::optional<GoalKind> m_goalKind;
    qint64 m_goalTarget = 1000;
    bool m_trashed = false;
    QStringList m_tags;
    bool m_hasNotes = false;
    bool m_hasConflict = false;
    std::optional<SheetStatus> m_status;
    QString m_synopsis;
    std::optional<EntityKind> m_entityKind;
    QStringList m_aliases;
    bool m_inRevision = false;
    std::optional<QString> m_editedBy;
    TextStats m_textStats;
    bool m_encrypted = false;
    bool m_sealed = false;
};
