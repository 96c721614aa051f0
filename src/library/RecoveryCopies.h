#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// Copies of sheet texts that the library could not take (a read-only disk, a full one, a
// library folder renamed or deleted under the running program), kept outside the library in
// the program's data folder, one JSON file a copy, so that quitting or a session ending never
// takes the last copy of a writer's text with it. The next start offers them back. The copy
// of a locked sheet holds its locked form only: no plain text of it leaves the library.
//
// The store writes a copy at every failed save and removes it once the sheet is saved; the
// quit question and the offer at the next start read and remove them.
class RecoveryCopies {
public:
    struct Copy {
        QString file;    // where the copy lies; empty for one not yet written
        QString library; // the library folder the text belongs to
        QString relPath; // the sheet's path in it when the copy was made
        QString title;
        QString text; // the locked form when `sealed`
        bool sealed = false;
        QDateTime saved;
    };

    // "recovery" in the program's data folder (QStandardPaths::AppDataLocation).
    static QString defaultFolder();
    explicit RecoveryCopies(const QString& folder = defaultFolder());

    QString folder() const { return m_folder; }
    // Writes the copy atomically into `copy.file`, or a new file when it has none, and answers
    // the file; else the system's description of the failure.
    struct Kept {
        QString file;
        std::optional<QString> error;
    };
    Kept keep(const Copy& copy) const;
    // Every copy that can be read, oldest first; files that are no copy are left alone.
    QList<Copy> all() const;
    // Removes the copy's file.
    static void remove(const QString& file);

private:
    QString m_folder;
};
