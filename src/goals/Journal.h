#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <optional>

class LockActions;
class Selection;
class LibrarySheet;
class LibraryStore;

// The journal: one ordinary sheet per day in the group "Deník" (or a group below it),
// recognised by the date its title, or else its file name, carries. Nothing marks a sheet as
// an entry but its place and its date, so entries are edited, moved, locked and trashed like
// any sheet. Nothing is kept: every answer is worked out from the store's sheets when asked.
// Main thread only, like the store.
namespace Journal {

inline const QString group = QStringLiteral("Deník");

// The day a title names: an ISO date anywhere ("2026-01-05"; a malformed one names none), the
// whole title in the English form ("Monday, January 5, 2026"), a Czech date anywhere
// ("3. května 2025"), or the whole title in the Slovak form ("Pondelok 5. januára 2026").
// A day the month does not have ("31. února 2025") names none.
std::optional<QDate> date(const QString& title);

// The sheet is in the journal group and not in the trash.
bool isJournalSheet(const LibrarySheet& sheet);
// Day key → entry. Of two sheets naming one day, the one earlier in the store's list wins.
QMap<QString, LibrarySheet*> entries(const LibraryStore& library);
LibrarySheet* entry(const LibraryStore& library, const QDate& day);
// The day's entry, created when there is none, with its title and, when the setting
// "journalPrompts" is on, the day's prompt as an inline comment. An entry of a past or future
// day carries that day as its creation date. Nothing when the store refuses (its error message
// says why, for a locked journal too).
LibrarySheet* entryOrCreate(LibraryStore& library, const QDateTime& date);

// "Pondělí 5. ledna 2026", "Pondelok 5. januára 2026", "Monday, January 5, 2026".
QString title(const QDate& day, const QString& language);
// One of fifteen questions, by the day of the year.
QString prompt(const QDate& day);

struct Earlier {
    qint64 years = 0;
    LibrarySheet* sheet = nullptr;
};
// Entries of the same month and day in earlier years, last year's first.
QList<Earlier> onThisDay(const LibraryStore& library, const QDate& day);
// Consecutive days with an entry, up to today, or up to yesterday while today has none.
qint64 streak(const LibraryStore& library, const QDate& today);

// "zápis", "zápisy", "zápisů" (Slovak "zápisov", English "entry"/"entries").
QString entriesWord(qint64 count);

// Shows the journal on the day: selects the journal group and the day's entry, creating it
// first when there is none. A locked journal in a locked library that would need a new entry
// has the lock made ready first (the unlock dialog, or the lock's set-up) and opens once it is.
// When the store cannot create the entry, the journal group stays selected and the store's
// error message says why.
void open(LibraryStore& library, Selection& selection, LockActions& lock, const QDateTime& date);

} // namespace Journal
