#pragma once

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <optional>

#include "text/TextRange.h"

// Words, characters and pages of a sheet as the word-count pill, the inspector and the goals
// show them.
struct TextStats {
    int words = 0;
    int chars = 0;
    int charsNoSpaces = 0;
    int sentences = 0;
    int paragraphs = 0;
    int readingMinutes = 0;
    double pages = 0.0;

    bool operator==(const TextStats&) const = default;
};

// The shared text functions of the Markdown toolkit. Everything here is a pure function of
// its arguments unless it says it reads the installed environment (TextEnvironment.h).
namespace TextTools {

// ---- Statistics and plain text

// The word rule: a run of letters and digits, optionally continued by a hyphen, an apostrophe
// or a right single quotation mark followed by another run.
int countWords(const QString& plainText);
// The words of a sheet's Markdown text, without front matter, comments and footnote markers.
int wordCount(const QString& markdown);
// The text without Markdown syntax; not trimmed.
QString plain(const QString& markdown);
TextStats stats(const QString& markdown);
// The number of user-perceived characters (grapheme clusters).
int characterCount(const QString& text);
// The first `count` user-perceived characters; never cuts a cluster or a surrogate pair.
QString leftCharacters(const QString& text, int count);

// Trimmed of spaces and tabs (tab and the Unicode space separators) at both ends; line
// breaks stay.
QString trimmedSpaces(QStringView text);

// CRLF and lone CR become "\n": sheet texts hold "\n" line ends only.
QString normalizeLineEndings(const QString& text);

// Text that came from a server (an error body, a site's name, release notes, a page title), as
// it may be shown: without format characters (bidirectional embeddings, overrides, isolates
// and marks, zero-width characters, soft hyphens, byte order marks), which could show it other
// than it reads, and without control characters other than line feed and tab.
QString withoutFormatCharacters(const QString& text);

// For searches that ignore case and accents ("Příliš" and "prilis" fold alike): decomposed,
// without combining marks, case-folded.
QString searchFolded(const QString& text);

// ---- Titles, previews and file names

// A title as the interface shows it: the stored "Bez názvu" of a sheet without one reads in the
// interface's language ("Untitled"); every other title as it stands.
QString shownTitle(const QString& title);
// The title of a sheet's text; "Bez názvu" when it yields nothing.
QString title(const QString& markdown);
// A one-line snippet of at most 160 characters, possibly empty.
QString preview(const QString& markdown);
// A single file-name component of at most 80 characters; "Bez názvu" when nothing is left.
// The caller adds the extension and makes the name unique.
QString safeFilename(const QString& name);
// The name of anything that has no name.
QString untitled();

// ---- Interface language, numbers, plural forms, dates (in the language and at the time of the
// installed environment, see TextEnvironment.h)

// The language for a list of preferred languages, best first: the first entry that is one of
// the application's localizations, else "cs".
QString uiLanguage(const QStringList& preferredLanguages);
// The locale for numbers and dates.
QLocale uiLocale();
// The locale of a language, given the region of the user's current locale.
QLocale uiLocale(const QString& language, QLocale::Territory userRegion);
// cs_CZ, created once.
const QLocale& cz();

QString num(qint64 n);

// ---- Counts: the one place where a noun takes the form that agrees with its number.
//
// Czech and Slovak have three forms: for 1 ("1 slovo"), for 2 to 4 ("3 slova") and for
// everything else, 0 and negative numbers included ("0 slov", "5 slov"). English has two: for
// 1 and for everything else. Each count names its forms in all three interface languages at
// the call, and gets the one of the current interface language:
//
//     TextTools::plural(n, {"vazba", "vazby", "vazeb"}, {"väzba", "väzby", "väzieb"},
//                       {"link", "links"})
//
// A form may be a whole phrase ("souborů se nepodařilo"); the number itself is the caller's
// (num(n)).
struct PluralForms {
    const char* one;
    const char* few;
    const char* many;
};
struct EnglishPluralForms {
    const char* one;
    const char* other;
};
QString plural(qint64 n, const PluralForms& cs, const PluralForms& sk, const EnglishPluralForms& en);
// The same in a given language ("cs", "sk" or "en"; anything else counts as Czech).
QString plural(qint64 n, const QString& language, const PluralForms& cs, const PluralForms& sk,
               const EnglishPluralForms& en);

// The counts the program shows most.
QString words(qint64 n);
// The word for words after "z" and "/" ("z 1 slova", "z 2 slov", "1 / 5 slov", "of 1 word").
QString wordsGenitive(qint64 n);
QString sheets(qint64 n);
QString days(qint64 n);
QString occurrences(qint64 n);
// "ve 3 listech", "v 1 listu", "in 5 sheets".
QString inSheets(qint64 n);
// "Dnes 14:05", "Včera 9:30", a weekday name within the last week, else a numeric date.
QString relativeDate(const QDateTime& date);
// Seven two-letter weekday heads, Monday first.
QStringList weekdaysFromMonday();

// ---- Inline comments "{>> … <<}"

struct Comment {
    QUuid id;
    // Without the markers, trimmed of white space and line breaks.
    QString text;
    // The whole comment, markers included.
    TextRange range;

    struct Parts {
        std::optional<QString> author;
        QString body;
        bool operator==(const Parts&) const = default;
    };
    // "Redakce: zkrátit" → author "Redakce", body "zkrátit".
    static Parts split(const QString& commentText);
};

QList<Comment> comments(const QString& text);
// The name put at the start of a new comment, or none when comments are not signed, as the
// installed environment gives it.
std::optional<QString> commentSignature();
// The full name of the system user account, possibly empty, as the environment gives it.
QString accountFullName();

} // namespace TextTools
