/*
 * Answers one proposed change with one decision by trying the rules in a fixed order, where the
 * first that applies returns. Separator protection comes first, then the exits for changes that
 * are not a single typed unit, then inline code, the no-break space, wrapping a selection,
 * stepping over, quotes and brackets. Ranges passed in refer to the text before the change,
 * `select` to the text after it. No state is kept between calls.
 */
#include "editor/SmartTyping.h"

#include "text/CodePoints.h"

#include <algorithm>

namespace SmartTyping {

namespace {

constexpr char16_t nbsp = 0x00A0;

// After these (or white space, or nothing) a typed quote or bracket stands alone.
constexpr QStringView boundaryChars = u".,;:!?)]\u201C\u2018\u201D\u2019";
constexpr QStringView oneLetterWords = u"kKsSvVzZoOuUaAiI";
constexpr QStringView beforeOneLetterWord = u"(\u201E\u201A[\"'\u201C\u2013\u2014-";
constexpr QStringView openingContext = u"([{\u201E\u201A\u201C\u2018-\u2013\u2014\u00A0";

Decision refused()
{
    return {Decision::Kind::refuse, {}, {}, false};
}

struct Pair {
    QString opening;
    QString closing;
};

std::optional<Pair> pairFor(QChar typed, const Options& options)
{
    const Quotes q = quotes(options.englishQuotes);
    switch (typed.unicode()) {
    case u'*':
    case u'_':
    case u'`':
    case u'~':
        return Pair{QString(typed), QString(typed)};
    case u'(':
        return Pair{QStringLiteral("("), QStringLiteral(")")};
    case u'[':
        return Pair{QStringLiteral("["), QStringLiteral("]")};
    case u'"':
        return options.smartQuotes ? Pair{QString(q.openDouble), QString(q.closeDouble)}
                                   : Pair{QStringLiteral("\""), QStringLiteral("\"")};
    case u'\'':
        return options.smartQuotes ? Pair{QString(q.openSingle), QString(q.closeSingle)}
                                   : Pair{QStringLiteral("'"), QStringLiteral("'")};
    default:
        return std::nullopt;
    }
}

// The base code point of the user-perceived character that ends the prefix: trailing
// combining marks belong to it.
char32_t lastBase(QStringView prefix)
{
    // Stopping at 1 keeps one unit even when the prefix is nothing but marks. For "e" followed by
    // a combining acute the result is "e", so the letter test in decide still sees a letter.
    qsizetype end = prefix.size();
    while (end > 1 && prefix.at(end - 1).isMark())
        --end;
    return TextTools::codePointBefore(prefix, end);
}

// Whether every code point of the prefix's last user-perceived character opens a quote.
bool isOpeningContext(QStringView prefix)
{
    if (prefix.isEmpty())
        return true;
    const QChar last = prefix.back();
    // A mark or a surrogate makes a character that is not in the set.
    return !last.isMark() && !last.isSurrogate() && (last.isSpace() || openingContext.contains(last));
}

} // namespace

Quotes quotes(bool english)
{
    if (english)
        return {QChar(0x201C), QChar(0x201D), QChar(0x2018), QChar(0x2019)};
    return {QChar(0x201E), QChar(0x201C), QChar(0x201A), QChar(0x2018)};
}

bool englishQuotes(const QString& spellLanguage, const QString& uiLanguage)
{
    if (spellLanguage == u"en")
        return true;
    return spellLanguage == u"auto" && uiLanguage == u"en";
}

bool touchesSeparator(const QString& text, TextRange range, const QString& replacement)
{
    if (replacement.contains(separatorChar))
        return true;
    // A separator S guards the units from S − 1 to S + 1, so only a separator from one unit
    // before the change to the unit right after it can meet the change.
    const qsizetype from = std::max(0, range.location - 1);
    const qsizetype to = std::min<qsizetype>(text.size(), qsizetype(range.end()) + 1);
    // Only the window is searched, however long the text.
    const QStringView window = QStringView(text).mid(from, std::max<qsizetype>(0, to - from));
    for (qsizetype i = window.indexOf(separatorChar); i >= 0; i = window.indexOf(separatorChar, i + 1)) {
        const qsizetype s = from + i;
        // With a separator at 10 the guarded units are 9, 10 and 11: removing {11, 1} is caught,
        // while {8, 1} and {12, 1} pass. An insertion is caught only at 10 or 11, since at 9 or 12
        // it leaves the separator next to its line breaks.
        if (range.length > 0) {
            const qsizetype guardStart = std::max<qsizetype>(s - 1, 0);
            if (range.location < s + 2 && range.end() > guardStart)
                return true;
        } else if (range.location == s || range.location == s + 1) {
            return true;
        }
    }
    return false;
}

Decision decide(const QString& text, TextRange range, const std::optional<QString>& replacement,
                Source source, const Options& options)
{
    // This runs before the test for a missing replacement, so in a composite text even an
    // attribute change over a separator is refused.
    if (options.composite && touchesSeparator(text, range, replacement.value_or(QString())))
        return refused();
    if (!replacement)
        return {};
    // Text with a separator in it would split the sheet when it is next read as one part of a
    // composite text.
    if (source == Source::pasting)
        return replacement->contains(separatorChar) ? refused() : Decision{};
    // Deletions and input of several units, such as an emoji made of a surrogate pair, go in as
    // asked. The range check also protects the indexing below.
    if (replacement->size() != 1 || range.location < 0 || range.end() > text.size())
        return {};

    const QChar typed = replacement->at(0);
    const int lineStart = range.location > 0 ? int(text.lastIndexOf(u'\n', range.location - 1)) + 1 : 0;
    const QStringView prefix = QStringView(text).mid(lineStart, range.location - lineStart);
    const std::optional<QChar> next =
        range.end() < text.size() ? std::optional<QChar>(text.at(range.end())) : std::nullopt;

    // An odd number of backticks before the caret on this line means an open code span, where
    // typed text must stay literal. The line "```cpp" counts three and is left alone too; "`a` "
    // counts two and the rules go on.
    if (prefix.count(u'`') % 2 == 1 && typed != u'`')
        return {};
    const bool boundary = !next || next->isSpace() || boundaryChars.contains(*next);

    Decision decision;
    // Set before the rules below because `replacing` returns a copy of this decision, flag
    // included. With pairing on, "[" in an empty line gives "[]" with the caret at 1; a second "["
    // gives "[[]]" with the caret at 2 and the flag set.
    decision.startCompletion = typed == u'[' && range.length == 0 && prefix.endsWith(u'[');
    auto replacing = [&](const QString& inserted, TextRange select) {
        decision.kind = Decision::Kind::replace;
        decision.text = inserted;
        decision.select = select;
        return decision;
    };

    if (options.autoNBSP && typed == u' ' && range.length == 0 && !prefix.isEmpty() &&
        oneLetterWords.contains(prefix.back())) {
        // The letter must be a whole word: "v" at the line start has `before` at -1 and qualifies,
        // "(v" qualifies through its bracket, and "ev" keeps an ordinary space.
        const qsizetype before = prefix.size() - 2;
        if (before < 0 || prefix.at(before).isSpace() || beforeOneLetterWord.contains(prefix.at(before)))
            return replacing(QString(QChar(nbsp)), {range.location + 1, 0});
    }

    // Wrapping precedes the quote rule, which would otherwise replace the selection with a single
    // quote mark. Typing "*" over {4, 3} selects {5, 3}, the same words inside the marks, so a
    // second "*" makes them bold.
    if (options.autoPair && range.length > 0) {
        if (const std::optional<Pair> pair = pairFor(typed, options)) {
            const QString selected = text.mid(range.location, range.length);
            return replacing(pair->opening + selected + pair->closing,
                             {range.location + int(pair->opening.size()), range.length});
        }
    }

    const Quotes q = quotes(options.englishQuotes);
    if (options.autoPair && range.length == 0 && next) {
        // Must come before the quote rule, which would insert a second closing quote in front of
        // the existing one. The typed key is straight, so it is compared with the typographic mark
        // that pairing put there.
        const bool stepsOver = (typed == u')' && *next == u')') || (typed == u']' && *next == u']') ||
                               (options.smartQuotes && typed == u'"' && *next == q.closeDouble) ||
                               (options.smartQuotes && typed == u'\'' && *next == q.closeSingle);
        if (stepsOver) {
            decision.kind = Decision::Kind::moveCaret;
            decision.select = {range.location + 1, 0};
            return decision;
        }
    }

    if (options.smartQuotes && (typed == u'"' || typed == u'\'')) {
        const bool isDouble = typed == u'"';
        const QChar opening = isDouble ? q.openDouble : q.openSingle;
        const QChar closing = isDouble ? q.closeDouble : q.closeSingle;
        // The text before the caret chooses opening or closing; what follows only decides whether
        // the closing mark is added as well. Before an existing word just the opening quote goes
        // in, so the word is not left outside an empty pair.
        if (isOpeningContext(prefix)) {
            if (options.autoPair && boundary)
                return replacing(QString(opening) + closing, {range.location + 1, 0});
            return replacing(QString(opening), {range.location + 1, 0});
        }
        // The apostrophe differs from the closing single quote only in the Czech set: after "n"
        // the key gives U+2019, after a digit U+2018.
        QChar quote = closing;
        if (!isDouble && QChar::isLetter(lastBase(prefix)))
            quote = QChar(0x2019); // the apostrophe, in both languages
        return replacing(QString(quote), {range.location + 1, 0});
    }

    // A bracket typed directly before a word fails `boundary` and falls through to the plain
    // decision, which inserts it alone.
    if (options.autoPair && range.length == 0 && boundary && (typed == u'(' || typed == u'['))
        return replacing(typed == u'(' ? QStringLiteral("()") : QStringLiteral("[]"),
                         {range.location + 1, 0});

    return decision;
}

} // namespace SmartTyping
