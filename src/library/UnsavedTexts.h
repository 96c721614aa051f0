#pragma once

#include "library/RecoveryCopies.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <optional>

class LibrarySheet;

// The sheets whose text the library could not take, and what the window says about it. A
// save that fails in the background must not take the writer's keys: its cause is kept here
// for the window to show beside the editor, the text stays in the sheet, a copy of it goes
// outside the library (RecoveryCopies), and the save is tried again every few seconds until
// the disk takes it, besides at every later edit. A save that succeeds removes the sheet's
// copy; once none fails, the notice goes.
//
// Owned by the store, which reports every save's outcome; the editor screen shows
// `problem()`; the quit question and the next start read the copies.
class UnsavedTexts : public QObject {
    Q_OBJECT
public:
    static constexpr int retryMs = 5000;

    // `retry` saves one sheet again.
    UnsavedTexts(const RecoveryCopies& copies, std::function<void(LibrarySheet*)> retry,
                 QObject* parent = nullptr);

    // The cause to show, one Czech sentence; nothing while all is saved.
    std::optional<QString> problem() const { return m_problem; }
    // The sheets whose last save failed and whose text is still unsaved.
    QList<LibrarySheet*> failing() const;
    bool isFailing(const LibrarySheet* sheet) const;

    // A save of the sheet failed for `message`: `copy` of its text is kept outside the library.
    void saveFailed(LibrarySheet* sheet, const QString& message, const RecoveryCopies::Copy& copy);
    // The sheet's text reached its file: its copies go.
    void saved(LibrarySheet* sheet);
    // Another failure of work the writer did not ask for (the statistics, a version kept in
    // the background): shown the same way until the next save succeeds.
    void report(const QString& message);
    // Writes the sheet's copy again with the text it holds now.
    void keep(LibrarySheet* sheet, const RecoveryCopies::Copy& copy);
    // The copy in `file` belongs to the sheet: it goes once the sheet is saved.
    void adopt(LibrarySheet* sheet, const QString& file);
    // The sheet's text is safe elsewhere (the writer saved it into a file of their choice):
    // its copies go, no new one is made for this run, and it no longer counts as failing.
    void settle(LibrarySheet* sheet);

    const RecoveryCopies& copies() const { return m_copies; }

signals:
    void problemChanged();

private:
    void setProblem(const std::optional<QString>& problem);
    void retryAll();

    RecoveryCopies m_copies;
    std::function<void(LibrarySheet*)> m_retry;
    std::optional<QString> m_problem;
    struct Entry {
        QPointer<LibrarySheet> sheet;
        QStringList files;
        bool failing = false;
        bool settled = false;
    };
    void removeCopies(Entry& entry);
    // Once no sheet fails, the retry stops and the notice goes.
    void settleProblem();
    QHash<const LibrarySheet*, Entry> m_entries;
    QTimer m_retryTimer;
};
