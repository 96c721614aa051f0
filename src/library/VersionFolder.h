#pragma once

#include "lock/LockKey.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QTimeZone>
#include <optional>

// One saved version of a sheet: a file of the sheet's version folder.
struct SheetVersion {
    QString url; // the version file
    QDateTime date;
    std::optional<QString> name;

    QString fileName() const;
    friend bool operator==(const SheetVersion&, const SheetVersion&) = default;
};

// The version history of one sheet, `.vellora/verze/<sheet id>/`: one file per version,
// named by the local time it was taken ("2024-03-01T14-05-09.md", then "…-2.md", "…-3.md"
// within one second), and `nazvy.json` with the names the author gave. Version files hold
// the text exactly as it was, in the locked form for encrypted sheets. Nothing here reports
// a failure: the history is bookkeeping and never stands in the way of a save.
class VersionFolder {
public:
    // Unnamed versions kept per sheet.
    static constexpr int keptUnnamed = 100;

    // The zone of the stamps is the system's; tests pass one with summer time. Every write
    // lands inside `libraryRoot` (see InsideLibrary); without a root, writes are not checked.
    explicit VersionFolder(QString folder, QTimeZone zone = QTimeZone::systemTimeZone(),
                           QString libraryRoot = {});

    QString folder() const { return m_folder; }

    // The 19-character stamp of a moment, and the moment of a stamp (nothing when it is no
    // stamp). A stamp of the hour repeated when summer time ends reads as its first pass.
    QString stamp(const QDateTime& moment) const;
    std::optional<QDateTime> parseStamp(const QString& text) const;

    // Newest first; versions of one second by their number, highest first.
    QList<SheetVersion> list() const;

    // The plain text of a version: locked files opened with the key, else (or when they do
    // not open) the empty text, like an unreadable file.
    static QString read(const SheetVersion& version, const LockKey* key);

    enum class Added { New, SameAsNewest, Failed };
    // Adds a version holding `stored` (the text in its file form) taken at `now`, unless the
    // newest version already reads as `plain`; then prunes the oldest unnamed versions so
    // that at most `keptUnnamed` remain with the new one. The folder must exist.
    Added add(const QString& plain, const QString& stored, const QDateTime& now, const LockKey* key) const;

    // Names by version file name; empty when `nazvy.json` is missing or unreadable.
    QMap<QString, QString> names() const;
    // Sets the name of a version of this folder, or removes it for a blank or absent name.
    // Returns why the names could not be written, or nothing.
    std::optional<QString> setName(const QString& versionFileName, const std::optional<QString>& name) const;

private:
    QString freeName(const QString& stamp) const;
    void prune(const QList<SheetVersion>& before) const;

    QString m_folder;
    QTimeZone m_zone;
    QString m_root;
};
