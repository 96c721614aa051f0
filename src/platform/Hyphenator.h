#pragma once

#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>
#include <QStringView>
#include <memory>

// Where a word may be broken at a line end, by the hyphenation patterns that LibreOffice uses
// (libhyphen with the hyphen-cs, hyphen-sk and hyphen-en-us packages). It never changes a
// text: callers get positions and decide what to do with them. The editor's layout breaks
// lines there and draws the hyphen itself; the paged exports put soft hyphens into the text
// they lay out, never into a sheet.
//
// Typesetting rules on top of the patterns: at least two letters stay on either side of a
// break (three for English); words with digits, web and e-mail addresses, code spans and
// wiki-link targets are never broken, and a word already joined by a hyphen breaks only at
// that hyphen, never right beside it.
//
// A language whose patterns are not installed has no hyphenator: text is then laid out
// without hyphenation and nothing fails. Loaded patterns are shared and read-only, and the
// words already broken are kept behind a lock, so one hyphenator may serve several threads.
class Hyphenator {
public:
    ~Hyphenator();
    Hyphenator(const Hyphenator&) = delete;
    Hyphenator& operator=(const Hyphenator&) = delete;

    // "cs", "sk", "en" (or a regional form such as "en-US", "cs_CZ"); null when the language is
    // unknown or its patterns are missing. Loaded once per process.
    static std::shared_ptr<const Hyphenator> forLanguage(QStringView language);
    // The folders searched for pattern files: $VELLORA_HYPHEN_DIR first when set, then the
    // system's.
    static QStringList patternFolders();
    // Empties the words kept by every loaded language: once the library locks, the words of
    // its locked sheets must not stay behind in memory.
    static void forgetWords();

    // Break positions inside one word of letters (a break at i falls before word[i]), in
    // ascending order; none for a word the patterns do not cover.
    QList<int> wordBreaks(QStringView word) const;

    // Break positions in a paragraph of Markdown or plain text, with the rules above.
    QList<int> breaks(QStringView text) const;

    int minimumLeft() const { return m_minimumLeft; }
    int minimumRight() const { return m_minimumRight; }

private:
    struct Patterns;
    static constexpr qsizetype maximumCachedWords = 50000;
    QList<int> patternBreaks(QStringView word) const;

    Hyphenator(std::unique_ptr<Patterns> patterns, int minimumLeft, int minimumRight);

    std::unique_ptr<Patterns> m_patterns;
    int m_minimumLeft;
    int m_minimumRight;
    mutable QMutex m_cacheMutex;
    mutable QHash<QString, QList<int>> m_cache;
};

namespace Hyphenation {

// The language hyphenation follows for a spell-checking setting: "auto" falls back to Czech.
QString languageForSpelling(const QString& spellLanguage);

} // namespace Hyphenation
