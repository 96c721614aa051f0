#pragma once

#include <QString>
#include <QStringList>

// The private notes and attached files of sheets: `.vellora/poznamky/<sheet id>/` holds
// `poznamky.md` and the folder `prilohy`. Keyed by the persistent sheet id, so notes follow
// a sheet through renames and moves without bookkeeping. Plain files, never encrypted.
class NotesFolder {
public:
    // `folder` is the library's `.vellora/poznamky`. Every write lands inside `libraryRoot`
    // (see InsideLibrary); without a root, writes are not checked.
    explicit NotesFolder(QString folder, QString libraryRoot = {});

    // The notes folder of a sheet id; empty for an id that is not a valid sheet id.
    QString folderOf(const QString& sheetId) const;
    bool exists(const QString& sheetId) const;

    // Empty when the file is missing or not valid UTF-8.
    QString readNotes(const QString& sheetId) const;
    // Writes the notes (creating the folders) and tidies up; returns whether the sheet now
    // has notes, which reflects what is on disk. A failed write puts its reason in `error`.
    bool writeNotes(const QString& sheetId, const QString& text, QString* error = nullptr) const;

    // Attached files in file-manager order, without names beginning with ".".
    QStringList attachments(const QString& sheetId) const;
    // Copies the file in under a free name ("Mapa 2.png"); returns the error message, or
    // an empty text on success.
    QString addAttachment(const QString& sheetId, const QString& sourcePath) const;
    // Moves an attachment to the Trash (failures ignored). Only files inside the sheet's
    // own attachment folder are touched.
    void removeAttachment(const QString& sheetId, const QString& attachmentPath) const;

    // Whether the sheet has non-blank notes or an attachment. Without either, the notes
    // text file and any empty folders are removed; files the user cannot see (names with a
    // leading ".") keep the folder, so nothing unknown is ever deleted.
    bool refresh(const QString& sheetId) const;

    // The same answer without tidying anything: for the scan, which only looks.
    bool hasNotes(const QString& sheetId) const;

    // Sends a sheet's whole notes folder to the Trash (a sheet deleted for good).
    void trash(const QString& sheetId) const;

private:
    QString attachmentFolder(const QString& sheetId) const;
    // The sheet's folder with its attachment folder, made when missing; empty, with the
    // reason in `error`, when it cannot be.
    QString ensure(const QString& sheetId, QString* error) const;

    QString m_folder;
    QString m_root;
};
