/*
 * Tracks, per sheet, whether its last save failed and which recovery copies belong to it, and
 * drives the shared notice and the retry timer from that. A failed save writes a copy and starts
 * the timer; the timer calls m_retry for each failing sheet, and the outcome comes back through
 * saved or saveFailed. The timer stops and the notice clears once failing() is empty.
 */
#include "library/UnsavedTexts.h"

#include "library/LibrarySheet.h"

UnsavedTexts::UnsavedTexts(const RecoveryCopies& copies, std::function<void(LibrarySheet*)> retry,
                           QObject* parent)
    : QObject(parent), m_copies(copies), m_retry(std::move(retry))
{
    m_retryTimer.setInterval(retryMs);
    connect(&m_retryTimer, &QTimer::timeout, this, &UnsavedTexts::retryAll);
}

QList<LibrarySheet*> UnsavedTexts::failing() const
{
    QList<LibrarySheet*> sheets;
    for (const Entry& entry : m_entries) {
        if (entry.failing && entry.sheet)
            sheets.append(entry.sheet);
    }
    return sheets;
}

bool UnsavedTexts::isFailing(const LibrarySheet* sheet) const
{
    const auto found = m_entries.constFind(sheet);
    // The QPointer turns null when the sheet is destroyed, so an entry left behind no longer
    // counts as failing.
    return found != m_entries.constEnd() && found->failing && found->sheet;
}

void UnsavedTexts::saveFailed(LibrarySheet* sheet, const QString& message, const RecoveryCopies::Copy& copy)
{
    Entry& entry = m_entries[sheet];
    entry.sheet = sheet;
    setProblem(message);
    // A settled sheet still shows the message, but gets no copy and no retry.
    if (entry.settled)
        return;
    entry.failing = true;
    keep(sheet, copy);
    // Starting a running timer would begin its interval anew, so failures at each edit could put
    // the retry off again and again.
    if (!m_retryTimer.isActive())
        m_retryTimer.start();
}

void UnsavedTexts::keep(LibrarySheet* sheet, const RecoveryCopies::Copy& copy)
{
    Entry& entry = m_entries[sheet];
    entry.sheet = sheet;
    if (entry.settled)
        return;
    RecoveryCopies::Copy latest = copy;
    // One copy of the sheet's latest text: the newest replaces the one written before.
    latest.file = entry.files.value(0);
    const RecoveryCopies::Kept kept = m_copies.keep(latest);
    // The file is listed once; later calls pass that name in, also when it came from adopt.
    if (!kept.error && entry.files.isEmpty())
        entry.files.append(kept.file);
}

void UnsavedTexts::adopt(LibrarySheet* sheet, const QString& file)
{
    Entry& entry = m_entries[sheet];
    entry.sheet = sheet;
    // A sheet with an adopted copy is tracked afresh, so keep writes copies for it again.
    entry.settled = false;
    if (!entry.files.contains(file))
        entry.files.append(file);
}

void UnsavedTexts::saved(LibrarySheet* sheet)
{
    const auto found = m_entries.find(sheet);
    if (found != m_entries.end()) {
        removeCopies(*found);
        m_entries.erase(found);
    }
    settleProblem();
}

void UnsavedTexts::settle(LibrarySheet* sheet)
{
    // The entry stays in the hash, unlike in saved, because its settled flag is what holds back
    // later copies.
    Entry& entry = m_entries[sheet];
    entry.sheet = sheet;
    removeCopies(entry);
    entry.failing = false;
    entry.settled = true;
    settleProblem();
}

void UnsavedTexts::removeCopies(Entry& entry)
{
    for (const QString& file : std::as_const(entry.files))
        RecoveryCopies::remove(file);
    entry.files.clear();
}

void UnsavedTexts::settleProblem()
{
    if (!failing().isEmpty())
        return;
    m_retryTimer.stop();
    setProblem(std::nullopt);
}

void UnsavedTexts::report(const QString& message)
{
    // Text that is not saved is what the writer must hear of first.
    if (failing().isEmpty())
        setProblem(message);
}

void UnsavedTexts::setProblem(const std::optional<QString>& problem)
{
    if (m_problem == problem)
        return;
    m_problem = problem;
    emit problemChanged();
}

void UnsavedTexts::retryAll()
{
    // failing() returns a separate list, so a retry may change or erase entries through saved and
    // saveFailed while the loop runs.
    const QList<LibrarySheet*> sheets = failing();
    if (sheets.isEmpty()) {
        m_retryTimer.stop();
        return;
    }
    for (LibrarySheet* sheet : sheets)
        m_retry(sheet);
}
