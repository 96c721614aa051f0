/*
 * Finds, creates and opens the dated sheets of the journal group. No index is stored: entries()
 * rebuilds the map from day to sheet on each call, and entry(), onThisDay() and streak() all work
 * from it. A sheet's day is read from its title or file name by date(), so the titles that title()
 * writes must stay readable there, or a new entry would not be found again by its heading. open()
 * is the path from the interface: it waits for the lock if needed, then goes through
 * entryOrCreate() and selects the sheet.
 */
#include "goals/Journal.h"

#include "library/GroupPaths.h"
#include "library/LibraryStore.h"
#include "platform/Clock.h"
#include "platform/FileDates.h"
#include "platform/InterfaceLanguage.h"
#include "platform/Settings.h"
#include "shell/LockActions.h"
#include "shell/Selection.h"
#include "text/TextTools.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>

namespace Journal {

namespace {

// Used in both directions: title() writes these names and date() looks them up. The position plus
// one is the month number and the lookup is in lower case, so order and case must stay.
const QStringList czechMonths = {
    QStringLiteral("ledna"),    QStringLiteral("února"),     QStringLiteral("března"),
    QStringLiteral("dubna"),    QStringLiteral("května"),    QStringLiteral("června"),
    QStringLiteral("července"), QStringLiteral("srpna"),     QStringLiteral("září"),
    QStringLiteral("října"),    QStringLiteral("listopadu"), QStringLiteral("prosince")};
// By Qt's weekday number, Monday = 1.
const QStringList czechWeekdays = {
    QStringLiteral("Pondělí"), QStringLiteral("Úterý"),  QStringLiteral("Středa"), QStringLiteral("Čtvrtek"),
    QStringLiteral("Pátek"),   QStringLiteral("Sobota"), QStringLiteral("Neděle")};

// Fixed locales, so that a title can be read back after the interface language has changed.
const QLocale english(QLocale::English, QLocale::UnitedStates);
const QLocale slovak(QLocale::Slovak, QLocale::Slovakia);
const QString englishFormat = QStringLiteral("dddd, MMMM d, yyyy");
const QString slovakFormat = QStringLiteral("dddd d. MMMM yyyy");

QString tr(const char* text)
{
    return QCoreApplication::translate("Journal", text);
}

QString capitalised(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

std::optional<QDate> valid(const QDate& date)
{
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

QString folderOf(const QString& relPath)
{
    const qsizetype slash = relPath.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : relPath.left(slash);
}

QString fileNameOf(const QString& relPath)
{
    return relPath.section(QLatin1Char('/'), -1);
}

// The title wins; the file name counts only when the title yields no date. An ISO date is found
// anywhere in the name, so "2025-01-06 x.md" is enough.
std::optional<QDate> dateOf(const LibrarySheet& sheet)
{
    if (const std::optional<QDate> fromTitle = date(sheet.title()))
        return fromTitle;
    return date(fileNameOf(sheet.relPath()));
}

} // namespace

std::optional<QDate> date(const QString& title)
{
    static const QRegularExpression iso(QStringLiteral("\\d{4}-\\d{2}-\\d{2}"),
                                        QRegularExpression::UseUnicodePropertiesOption);
    // The first text of ISO shape decides. An impossible one such as 2025-02-30 gives no date, and
    // the other forms are not tried.
    if (const QRegularExpressionMatch match = iso.match(title); match.hasMatch())
        return valid(QDate::fromString(match.captured(), QStringLiteral("yyyy-MM-dd")));

    // Unlike the ISO and Czech patterns, this needs the whole title to fit the format, weekday
    // included.
    if (const QDate inEnglish = english.toDate(title, englishFormat); inEnglish.isValid())
        return inEnglish;

    static const QRegularExpression czech(QStringLiteral("(\\d{1,2})\\.\\s*(\\p{L}+)\\s+(\\d{4})"),
                                          QRegularExpression::UseUnicodePropertiesOption);
    // The pattern is the gate for Slovak titles too, as they share the shape "6. month 2025". A
    // month word missing from the Czech list leads on to the Slovak reading below.
    const QRegularExpressionMatch match = czech.match(title);
    if (!match.hasMatch())
        return std::nullopt;
    const QString word = match.captured(2).toLower().normalized(QString::NormalizationForm_C);
    if (const qsizetype month = czechMonths.indexOf(word); month >= 0) {
        // A day the month does not have names no day, rather than one in the next month.
        return valid(QDate(match.captured(3).toInt(), int(month) + 1, match.captured(1).toInt()));
    }
    // title() capitalises the weekday, which Slovak writes in lower case, so the title is lowered
    // again before it is parsed.
    return valid(slovak.toDate(title.toLower(), slovakFormat));
}

bool isJournalSheet(const LibrarySheet& sheet)
{
    if (sheet.trashed())
        return false;
    return GroupPaths::isSameOrBelow(folderOf(sheet.relPath()), group);
}

// Sheets without a readable date are left out. When several share a day, the first in the
// library's order is kept. The map is sorted by its day keys and holds plain pointers to the
// library's sheets, so it is meant for immediate use.
QMap<QString, LibrarySheet*> entries(const LibraryStore& library)
{
    QMap<QString, LibrarySheet*> map;
    for (LibrarySheet* sheet : library.sheets()) {
        if (!isJournalSheet(*sheet))
            continue;
        const std::optional<QDate> day = dateOf(*sheet);
        if (!day)
            continue;
        const QString key = WritingStats::dayKey(*day);
        if (!map.contains(key))
            map.insert(key, sheet);
    }
    return map;
}

LibrarySheet* entry(const LibraryStore& library, const QDate& day)
{
    // A day without an entry gives a null pointer.
    return entries(library).value(WritingStats::dayKey(day));
}

LibrarySheet* entryOrCreate(LibraryStore& library, const QDateTime& date)
{
    const QDate day = date.toLocalTime().date();
    if (LibrarySheet* found = entry(library, day))
        return found;
    library.ensureGroup(group);
    // The heading carries the day, for example "# Pondělí 6. ledna 2025", in a form that date()
    // understands.
    QString text =
        QStringLiteral("# ") + title(day, InterfaceLanguage::uiLanguage()) + QStringLiteral("\n\n");
    if (Settings::instance().boolValue(QStringLiteral("journalPrompts")))
        text += QStringLiteral("{>>") + prompt(day) + QStringLiteral("<<}\n\n");
    LibrarySheet* sheet = library.newSheet(group, text, false);
    if (!sheet)
        return nullptr;
    // An entry made for another day gets that day as its creation date, on the sheet and on the
    // file; one made for today keeps the date it was created with.
    if (day != Clock::now().toLocalTime().date()) {
        sheet->setCreatedAt(date);
        // Not reported: the store gives the file this date again at every save.
        FileDates::setCreated(library.url(sheet->relPath()), date);
    }
    return sheet;
}

// Languages other than English and Slovak get the Czech title, built from the lists above. The day
// must be valid: an invalid date has weekday 0 and month 0, which would index before the start of
// both lists.
QString title(const QDate& day, const QString& language)
{
    if (language == QLatin1String("en"))
        return capitalised(english.toString(day, englishFormat));
    if (language == QLatin1String("sk"))
        return capitalised(slovak.toString(day, slovakFormat));
    return czechWeekdays[day.dayOfWeek() - 1] + QLatin1Char(' ') + QString::number(day.day()) +
           QStringLiteral(". ") + czechMonths[day.month() - 1] + QLatin1Char(' ') +
           QString::number(day.year());
}

QString prompt(const QDate& day)
{
    static const char* const prompts[] = {
        QT_TRANSLATE_NOOP("Journal", "Co vás dnes překvapilo?"),
        QT_TRANSLATE_NOOP("Journal", "Za co jste dnes vděční?"),
        QT_TRANSLATE_NOOP("Journal", "Na co se těšíte?"),
        QT_TRANSLATE_NOOP("Journal", "Co byste dnes udělali jinak?"),
        QT_TRANSLATE_NOOP("Journal", "Koho jste dnes potkali a co vám řekl?"),
        QT_TRANSLATE_NOOP("Journal", "Jaká věta vám dnes utkvěla v hlavě?"),
        QT_TRANSLATE_NOOP("Journal", "Co vás dnes rozesmálo?"),
        QT_TRANSLATE_NOOP("Journal", "Kde jste dnes byli a jak to tam vonělo?"),
        QT_TRANSLATE_NOOP("Journal", "Co vás trápí a co s tím uděláte?"),
        QT_TRANSLATE_NOOP("Journal", "Co jste se dnes naučili?"),
        QT_TRANSLATE_NOOP("Journal", "Popište jedno místo, kterým jste dnes prošli."),
        QT_TRANSLATE_NOOP("Journal", "Co byste si chtěli za rok o dnešku pamatovat?"),
        QT_TRANSLATE_NOOP("Journal", "Jaký sen se vám zdál?"),
        QT_TRANSLATE_NOOP("Journal", "Co vám dnes udělalo radost?"),
        QT_TRANSLATE_NOOP("Journal", "O čem jste dnes přemýšleli při cestě?"),
    };
    // The same day of the year gives the same question: 6 January takes index 6, the seventh, and
    // 15 January wraps to the first. The divisor must equal the number of prompts. The macro above
    // only marks the texts for translation; they are translated here.
    return tr(prompts[day.dayOfYear() % 15]);
}

QList<Earlier> onThisDay(const LibraryStore& library, const QDate& day)
{
    QList<Earlier> result;
    const QMap<QString, LibrarySheet*> map = entries(library);
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        const QDate entryDay = QDate::fromString(it.key(), QStringLiteral("yyyy-MM-dd"));
        // The strict comparison of years leaves out the day itself and later years. An entry of 29
        // February turns up only when the given day is a 29 February too.
        if (entryDay.month() == day.month() && entryDay.day() == day.day() && entryDay.year() < day.year())
            result.append({day.year() - entryDay.year(), it.value()});
    }
    // The map runs from the oldest day, so for 2025 entries of 2022 and 2024 arrive as 3 and 1
    // years; sorting puts the most recent first.
    std::stable_sort(result.begin(), result.end(),
                     [](const Earlier& a, const Earlier& b) { return a.years < b.years; });
    return result;
}

qint64 streak(const LibraryStore& library, const QDate& today)
{
    const QMap<QString, LibrarySheet*> map = entries(library);
    QDate day = today;
    // A day not yet written does not break the streak. With entries on 3, 4 and 5 January, the 6th
    // counts 3 before writing and 4 after; if the 5th is missing as well, the count is 0.
    if (!map.contains(WritingStats::dayKey(day)))
        day = day.addDays(-1);
    qint64 count = 0;
    while (map.contains(WritingStats::dayKey(day))) {
        ++count;
        day = day.addDays(-1);
    }
    return count;
}

QString entriesWord(qint64 count)
{
    // Gives the word alone, in the form that fits the count; the number is not part of it.
    return TextTools::plural(count, InterfaceLanguage::uiLanguage(), {"zápis", "zápisy", "zápisů"},
                             {"zápis", "zápisy", "zápisov"}, {"entry", "entries"});
}

void open(LibraryStore& library, Selection& selection, LockActions& lock, const QDateTime& date)
{
    // The new entry of a locked journal is written encrypted: without the key the store would
    // refuse it. The action waits with the lock, which lives as long as the store and the
    // selection, and finds the key when it runs.
    if (library.isLockedGroup(group) && !library.lockKey() && !entry(library, date.toLocalTime().date())) {
        // The action starts open() again from the top, where the key is now present. The date is
        // captured by value because the caller's may be gone by then.
        lock.withLockReady([&library, &selection, &lock, date] { open(library, selection, lock, date); });
        return;
    }
    selection.setSidebar(SidebarItem::group(group));
    // If no sheet could be made, the journal group stays selected in the sidebar while the search
    // text and the selected sheet are left as they were.
    LibrarySheet* sheet = entryOrCreate(library, date);
    if (!sheet)
        return;
    selection.setSearchText(QString());
    selection.setSelectedSheetID(sheet->id());
}

} // namespace Journal
