/*
 * Finds the places where the words of a paragraph may be divided at a line end. The ranges to
 * guard are collected first; then each run of letters outside them goes through a cache of words,
 * and a word not found there is encoded for libhyphen, whose marks on bytes are turned back into
 * text positions. One hyphenator per language is kept for the life of the process behind a shared
 * mutex, and each has its own mutex for its word cache. Where both are held, the shared one is
 * locked first.
 */
#include "platform/Hyphenator.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMutex>

#include <hyphen.h>

#include <cstdlib>

namespace {

// Czech and Slovak patterns come in ISO 8859-2; its upper half, from 0xA0.
constexpr char16_t latin2Upper[96] = {
    0x00A0, 0x0104, 0x02D8, 0x0141, 0x00A4, 0x013D, 0x015A, 0x00A7, 0x00A8, 0x0160, 0x015E, 0x0164,
    0x0179, 0x00AD, 0x017D, 0x017B, 0x00B0, 0x0105, 0x02DB, 0x0142, 0x00B4, 0x013E, 0x015B, 0x02C7,
    0x00B8, 0x0161, 0x015F, 0x0165, 0x017A, 0x02DD, 0x017E, 0x017C, 0x0154, 0x00C1, 0x00C2, 0x0102,
    0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA, 0x0170,
    0x00DC, 0x00DD, 0x0162, 0x00DF, 0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3,
    0x00F4, 0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9};

// The word in the patterns' encoding with, for each byte, the word position it starts; empty
// when a character cannot be written in it.
struct EncodedWord {
    QByteArray bytes;
    QList<int> positionOfByte;
};

EncodedWord encode(QStringView lower, bool utf8)
{
    EncodedWord word;
    word.bytes.reserve(lower.size() * (utf8 ? 2 : 1));
    for (int i = 0; i < lower.size(); ++i) {
        const char16_t c = lower[i].unicode();
        if (utf8) {
            const QByteArray encoded = lower.mid(i, 1).toUtf8();
            // A character beyond U+FFFF takes two UTF-16 units and neither can be encoded alone,
            // so the word is given up and stays whole.
            if (encoded.isEmpty() || QChar::isSurrogate(c))
                return {};
            for (qsizetype b = 0; b < encoded.size(); ++b)
                word.positionOfByte.append(i);
            word.bytes.append(encoded);
            continue;
        }
        char byte = 0;
        if (c < 0xA0) {
            byte = char(c);
        } else {
            const char16_t* end = latin2Upper + 96;
            const char16_t* found = std::find(latin2Upper, end, c);
            if (found == end)
                return {};
            // The place in the table gives the byte: "č" (U+010D) is at index 72, so it becomes
            // 0xA0 + 72 = 0xE8.
            byte = char(0xA0 + (found - latin2Upper));
        }
        word.bytes.append(byte);
        word.positionOfByte.append(i);
    }
    return word;
}

bool isWordLetter(QChar c)
{
    return c.isLetter() || c.isMark();
}

QString patternFile(const QString& language)
{
    static const QHash<QString, QStringList> files = {
        {QStringLiteral("cs"), {QStringLiteral("hyph_cs_CZ.dic"), QStringLiteral("hyph_cs.dic")}},
        {QStringLiteral("sk"), {QStringLiteral("hyph_sk_SK.dic"), QStringLiteral("hyph_sk.dic")}},
        {QStringLiteral("en"), {QStringLiteral("hyph_en_US.dic"), QStringLiteral("hyph_en.dic")}},
    };
    const QStringList names = files.value(language);
    // The folder outranks the name: hyph_cs.dic in the first folder wins over hyph_cs_CZ.dic in
    // the second. A language missing from the table has no names to try and gets an empty path.
    for (const QString& folder : Hyphenator::patternFolders()) {
        for (const QString& name : names) {
            const QString path = QDir(folder).filePath(name);
            if (QFile::exists(path))
                return path;
        }
    }
    return {};
}

// Ranges of a paragraph whose words are never broken: code spans, wiki links, link targets
// and every white-space-delimited chunk that is a web or e-mail address.
QList<std::pair<int, int>> protectedRanges(QStringView text)
{
    // The ranges are half-open, in rising order and never overlap, because the walk goes on from
    // the end of each one it adds; `breaks` depends on this to follow them with a single index.
    QList<std::pair<int, int>> ranges;
    const int n = int(text.size());
    // The end of the white-space-delimited chunk already found to hold no "://" and no "@":
    // the rest of it holds none either, so only its "www." starts are still looked for.
    int plainChunkEnd = -1;
    int i = 0;
    while (i < n) {
        const QChar c = text[i];
        if (c == QLatin1Char('`')) {
            int run = 0;
            while (i + run < n && text[i + run] == QLatin1Char('`'))
                ++run;
            int j = i + run;
            int close = -1;
            while (j < n) {
                if (text[j] != QLatin1Char('`')) {
                    ++j;
                    continue;
                }
                int other = 0;
                while (j + other < n && text[j + other] == QLatin1Char('`'))
                    ++other;
                // Only a run of equal length closes the span: in "``a`b``" the single backtick is
                // passed over and the range is 0 to 7. Without a closing run just the opening
                // backticks are guarded.
                if (other == run) {
                    close = j + other;
                    break;
                }
                j += other;
            }
            const int end = close < 0 ? i + run : close;
            ranges.append({i, end});
            i = end;
        } else if (c == QLatin1Char('[') && i + 1 < n && text[i + 1] == QLatin1Char('[')) {
            const qsizetype close = text.indexOf(QLatin1String("]]"), i + 2);
            // An unclosed link guards the rest of the paragraph.
            const int end = close < 0 ? n : int(close) + 2;
            ranges.append({i, end});
            i = end;
        } else if (c == QLatin1Char(']') && i + 1 < n && text[i + 1] == QLatin1Char('(')) {
            const qsizetype close = text.indexOf(QLatin1Char(')'), i + 2);
            const int end = close < 0 ? n : int(close) + 1;
            ranges.append({i, end});
            i = end;
        } else if (!c.isSpace()) {
            int end = i;
            // Without the remembered end, each letter of a long chunk would search the rest of it
            // again, and the time would grow with the square of its length.
            if (i < plainChunkEnd) {
                end = plainChunkEnd;
            } else {
                while (end < n && !text[end].isSpace())
                    ++end;
            }
            const QStringView chunk = text.mid(i, end - i);
            const bool marked = i < plainChunkEnd ? false
                                                  : chunk.contains(QLatin1String("://")) || chunk.contains(QLatin1Char('@'));
            if (!marked)
                plainChunkEnd = end;
            const bool address = marked || chunk.startsWith(QLatin1String("www."), Qt::CaseInsensitive);
            if (address) {
                ranges.append({i, end});
                i = end;
            } else {
                // Words inside the chunk are looked at one by one; a code span or link in it
                // is still seen above.
                ++i;
            }
        } else {
            ++i;
        }
    }
    return ranges;
}

} // namespace

struct Hyphenator::Patterns {
    HyphenDict* dictionary = nullptr;
    bool utf8 = true;
    ~Patterns()
    {
        if (dictionary)
            hnj_hyphen_free(dictionary);
    }
};

Hyphenator::Hyphenator(std::unique_ptr<Patterns> patterns, int minimumLeft, int minimumRight)
    : m_patterns(std::move(patterns)), m_minimumLeft(minimumLeft), m_minimumRight(minimumRight)
{
}

// Defined here because destroying the `unique_ptr` needs the complete `Patterns`.
Hyphenator::~Hyphenator() = default;

QStringList Hyphenator::patternFolders()
{
    QStringList folders;
    const QString own = qEnvironmentVariable("VELLORA_HYPHEN_DIR");
    if (!own.isEmpty())
        folders.append(own);
    folders.append(QStringLiteral("/usr/share/hyphen"));
    return folders;
}

namespace {

// Hyphenators by language code, where a null pointer records a language already tried without
// success. The mutex guards this table, not the word caches inside the hyphenators.
struct Loaded {
    QMutex mutex;
    QHash<QString, std::shared_ptr<const Hyphenator>> byLanguage;
};

Loaded& loadedHyphenators()
{
    static Loaded loaded;
    return loaded;
}

} // namespace

// Empties only the word caches; the patterns stay loaded. `forLanguage` takes just the table's
// lock and `wordBreaks` just the cache's, so holding both here cannot deadlock with them.
void Hyphenator::forgetWords()
{
    Loaded& loaded = loadedHyphenators();
    QMutexLocker lock(&loaded.mutex);
    for (const std::shared_ptr<const Hyphenator>& hyphenator : std::as_const(loaded.byLanguage)) {
        if (!hyphenator)
            continue;
        QMutexLocker words(&hyphenator->m_cacheMutex);
        hyphenator->m_cache.clear();
    }
}

std::shared_ptr<const Hyphenator> Hyphenator::forLanguage(QStringView language)
{
    // Only the language counts: "en-US" and "en_GB" both become "en" and share one hyphenator.
    const QString code = language.toString().section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).toLower();
    QMutex& mutex = loadedHyphenators().mutex;
    QHash<QString, std::shared_ptr<const Hyphenator>>& loaded = loadedHyphenators().byLanguage;
    // Held while the file is loaded, so two threads asking for a new language load it once; the
    // second waits and finds it in the table.
    QMutexLocker lock(&mutex);
    const auto known = loaded.constFind(code);
    if (known != loaded.cend())
        return *known;

    std::shared_ptr<const Hyphenator> result;
    const QString path = patternFile(code);
    if (!path.isEmpty()) {
        QFile file(path);
        auto patterns = std::make_unique<Patterns>();
        // The first line of a pattern file names its encoding; anything but UTF-8 is handled as
        // ISO 8859-2 by `encode`.
        if (file.open(QIODevice::ReadOnly))
            patterns->utf8 = file.readLine().trimmed().toUpper() == "UTF-8";
        patterns->dictionary = hnj_hyphen_load(QFile::encodeName(path).constData());
        if (patterns->dictionary) {
            const int minimum = code == QLatin1String("en") ? 3 : 2;
            result.reset(new Hyphenator(std::move(patterns), minimum, minimum));
        }
    }
    // A failure is stored too, so the folders are not searched at each call; patterns installed
    // later are seen only after a restart.
    loaded.insert(code, result);
    return result;
}

QList<int> Hyphenator::wordBreaks(QStringView word) const
{
    // A keystroke lays its paragraph out again: its words are mostly the ones seen before.
    const QString key = word.toString();
    {
        QMutexLocker lock(&m_cacheMutex);
        if (const auto known = m_cache.constFind(key); known != m_cache.cend())
            return *known;
    }
    // Worked out with the lock released, so other threads can read the cache meanwhile. Two
    // threads may do the same word at once; the later insert then replaces an equal entry.
    const QList<int> breaks = patternBreaks(word);
    QMutexLocker lock(&m_cacheMutex);
    if (m_cache.size() >= maximumCachedWords)
        m_cache.clear();
    m_cache.insert(key, breaks);
    return breaks;
}

QList<int> Hyphenator::patternBreaks(QStringView word) const
{
    QList<int> breaks;
    const int length = int(word.size());
    // With the English minimum of 3 on both sides, a word under 6 letters cannot be divided and
    // never reaches the library.
    if (length < m_minimumLeft + m_minimumRight)
        return breaks;
    const EncodedWord encoded = encode(word.toString().toLower(), m_patterns->utf8);
    if (encoded.bytes.isEmpty())
        return breaks;
    const int size = int(encoded.bytes.size());
    // libhyphen requires a buffer five bytes longer than the word.
    QByteArray hyphens(size + 5, '\0');
    char** replacements = nullptr;
    int* positions = nullptr;
    int* cuts = nullptr;
    if (hnj_hyphen_hyphenate2(m_patterns->dictionary, encoded.bytes.constData(), size, hyphens.data(),
                              nullptr, &replacements, &positions, &cuts) == 0) {
        for (int b = 0; b + 1 < size; ++b) {
            // A break after byte b; only where the next byte starts a character, and never one
            // that changes the word's spelling.
            if (!(hyphens[b] & 1) || encoded.positionOfByte[b + 1] == encoded.positionOfByte[b])
                continue;
            if (replacements && replacements[b])
                continue;
            // In UTF-8 "kočka" has the byte positions 0, 1, 2, 2, 3, 4. A mark at byte 2 is
            // skipped, being inside "č"; one at byte 3 gives 3, "koč-ka", which leaves 2 letters
            // after it and passes the Czech minimum of 2.
            const int at = encoded.positionOfByte[b + 1];
            if (at >= m_minimumLeft && length - at >= m_minimumRight)
                breaks.append(at);
        }
    }
    // The library allocates these arrays only when a pattern changes the spelling, and the caller
    // has to free them, the strings before the array that holds them.
    if (replacements) {
        for (int b = 0; b < size; ++b)
            std::free(replacements[b]);
        std::free(replacements);
    }
    std::free(positions);
    std::free(cuts);
    return breaks;
}

QList<int> Hyphenator::breaks(QStringView text) const
{
    QList<int> result;
    const QList<std::pair<int, int>> guarded = protectedRanges(text);
    const int n = int(text.size());
    int next = 0; // index into guarded
    int i = 0;
    while (i < n) {
        while (next < guarded.size() && guarded[next].second <= i)
            ++next;
        if (next < guarded.size() && guarded[next].first <= i) {
            i = guarded[next].second;
            continue;
        }
        if (!text[i].isLetterOrNumber()) {
            ++i;
            continue;
        }
        // A run of letters and digits; one with a digit is a number, a code or a name, and
        // stays whole.
        int end = i;
        bool digit = false;
        while (end < n && (isWordLetter(text[end]) || text[end].isNumber())) {
            digit = digit || text[end].isNumber();
            ++end;
        }
        // A guard can begin inside a run: in "xwww.site.cz" it starts at 1, while the run "xwww"
        // ends at 4. The piece before it is no whole word, so it gets no breaks and the walk moves
        // to the guard.
        const bool cutByGuard = next < guarded.size() && guarded[next].first < end;
        if (!digit && !cutByGuard) {
            // Offsets in the word become offsets in the paragraph: a break at 3 in a word that
            // starts at 10 is reported as 13.
            for (int at : wordBreaks(text.mid(i, end - i)))
                result.append(i + at);
        }
        i = cutByGuard ? guarded[next].first : end;
    }
    return result;
}

namespace Hyphenation {

// Without a definite spelling language Czech patterns are used. Other codes pass unchanged, region
// included, since `forLanguage` cuts the region off.
QString languageForSpelling(const QString& spellLanguage)
{
    return spellLanguage.isEmpty() || spellLanguage == QLatin1String("auto") ? QStringLiteral("cs")
                                                                               : spellLanguage;
}

} // namespace Hyphenation
