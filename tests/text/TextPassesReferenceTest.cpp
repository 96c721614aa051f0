// The no-break space pass and the footnote extraction are written out by hand for speed; here
// they are held against the plain pattern pipelines on random texts full of the characters the
// rules react to.
#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QRegularExpression>

#include "text/CzechTypography.h"
#include "text/MarkdownHtml.h"
#include "text/RegexTemplate.h"
#include "text/TextTools.h"
#include "text/WikiLinks.h"

namespace {

// Unicode properties make \d, \s, \w and \b see accented letters and the no-break space; multiline
// lets ^ and $ match at each line feed, which the line-based patterns below rely on.
QRegularExpression re(const char* source)
{
    return QRegularExpression(QString::fromUtf8(source), QRegularExpression::UseUnicodePropertiesOption |
                                                             QRegularExpression::MultilineOption);
}

// The rules run in this order on one working copy, so each sees the no-break spaces the earlier
// ones put in. Most look for a plain space and leave those alone.
QString referenceSegment(QString s)
{
    const QString nb(QChar(0x00A0));
    const QRegularExpression oneLetter = re("(^|[\\s(„‚\u00A0])([kKsSvVzZoOuUaAiI]) +");
    // Run twice, since a match takes in the space that the next letter needs before it. "k s a x"
    // first gives no-break spaces after k and a; the second pass then finds s, now led by a
    // no-break space, which is why the pattern accepts one as lead.
    s.replace(oneLetter, "\\1\\2" + nb);
    s.replace(oneLetter, "\\1\\2" + nb);
    // The lookahead wants white space, punctuation, a closing parenthesis or the line end after
    // the unit, so "5 m." is joined and "5 metrů" is not.
    s.replace(re("(\\d) (%|‰|Kč|€|\\$|km|kg|cm|mm|m|g|l|ml|h|min|s|°C|°|ks|let|roků|dní|tis\\.|mil\\.|mld\\.)"
                 "(?=[\\s.,;:!?)]|$)"),
              "\\1" + nb + "\\2");
    // Only one digit before the space is consumed and the three after it are just looked at, so "1
    // 000 000" gets both joins in a single pass, while "1 0000" stays as it is.
    s.replace(re("(\\d) (?=\\d{3}(?!\\d))"), "\\1" + nb);
    // In "1. 5. 2024" both spaces are joined; the word boundary keeps the end of a longer number,
    // as in "123. 4", from passing for one of two digits.
    s.replace(re("(\\b\\d{1,2}\\.) (?=\\d)"), "\\1" + nb);
    // The lookbehind stops an abbreviation from matching as the tail of a longer word, such as the
    // "s." of "les. 5". Two spaces in a row are left, because the character after the first must
    // not be white space.
    s.replace(re("(?<![\\p{L}])(č\\.|s\\.|str\\.|tel\\.|odst\\.|písm\\.|obr\\.|tab\\.|kap\\.|§|sv\\.|p\\.|pí|"
                 "Ing\\.|Mgr\\.|Bc\\.|MUDr\\.|JUDr\\.|PhDr\\.|RNDr\\.|Dr\\.|doc\\.|prof\\.) (?=\\S)"),
              "\\1" + nb);
    s.replace(re("(?<![\\p{L}])(\\p{Lu}\\.) (?=\\p{Lu})"), "\\1" + nb);
    // Both kinds of space are accepted because the abbreviation rule has already joined "s." to
    // "r."; with a plain space only, "s. r. o." would no longer match here and its second space
    // would stay.
    s.replace(re("(s\\.)[ \u00A0](r\\.)[ \u00A0](o\\.)"), "\\1" + nb + "\\2" + nb + "\\3");
    s.replace(re("(?<![\\p{L}])(a\\.)[ \u00A0](s\\.)"), "\\1" + nb + "\\2");
    return s;
}

QString referenceNBSP(const QString& text)
{
    // Code, link targets, addresses and tags are copied unchanged. The fence comes before the
    // single backtick, which would otherwise match the first two backticks of a fence as an empty
    // span.
    const QRegularExpression protectedParts =
        re("```[\\s\\S]*?```|`[^`\\n]*`|\\]\\([^)]*\\)|https?://\\S+|<[^>]+>");
    QString out;
    qsizetype last = 0;
    for (auto it = protectedParts.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Each stretch between protected parts is handled as a text of its own, so ^ and $ also
        // match at its edges: in "`x`k a" the k counts as standing at a line start.
        out += referenceSegment(text.mid(last, m.capturedStart() - last)) + m.captured();
        last = m.capturedEnd();
    }
    return out + referenceSegment(text.mid(last));
}

// The count is of pieces, not characters; the caller's seeded generator makes the same texts on
// every run, so a failure can be repeated.
QString randomText(QRandomGenerator& random, const QStringList& pieces, int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += pieces[random.bounded(int(pieces.size()))];
    return text;
}

} // namespace

TEST(TextPassesReference, NoBreakSpacesMatchThePatterns)
{
    const QStringList pieces = {"k",   "a",     "A",   "V",         "B",   ".",  " ",       "  ",        "\n",
                                "(",   "„",     "‚",   "\u00A0",    "1",   "12", "000",     "s",         "r",
                                "o",   "§",     "pí",  "Ing",       "str", "č",  "%",       "km",        "x",
                                "`",   "](",    ")",   "<b>",       "Dr",  "\t", "😀",       "é",         "-",
                                "```", "<",     ">",   "]",         "(",   "h",  "http://", "https://x", "<>",
                                "a.",  "s. r.", " o.", "a.\u00A0s."};
    QRandomGenerator random(7);
    for (int round = 0; round < 3000; ++round) {
        const QString text = randomText(random, pieces, random.bounded(1, 30));
        ASSERT_EQ(TextTools::czechNBSP(text), referenceNBSP(text)) << text.toStdString();
    }
}

// The pass reads back only words that may end in a known abbreviation: each of them, standing
// alone or inside a longer word, must still give what the pattern gives.
TEST(TextPassesReference, EveryAbbreviationMatchesThePattern)
{
    for (const char* abbreviation :
         {"č",   "s",   "str", "tel",  "odst", "písm", "obr",  "tab", "kap", "sv",  "p",
          "Ing", "Mgr", "Bc",  "MUDr", "JUDr", "PhDr", "RNDr", "Dr",  "doc", "prof"}) {
        const QString a = QString::fromUtf8(abbreviation);
        // The three frames put the abbreviation after a space and a parenthesis, after a letter
        // (no join) and after an emoji, a surrogate pair that is no letter (join), and at the very
        // start.
        for (const QString& text :
             {QStringLiteral("viz %1. 5 a (%1. x)").arg(a), QStringLiteral("x%1. 5, 😀%1. A").arg(a),
              QStringLiteral("%1. Novák").arg(a)}) {
            SCOPED_TRACE(text.toStdString());
            EXPECT_EQ(TextTools::czechNBSP(text), referenceNBSP(text));
        }
    }
}

// Initials are read by code point: a capital outside the basic plane counts as one, and so
// does a letter of it before the capital.
TEST(TextPassesReference, InitialsMatchThePattern)
{
    for (const char* text : {"G. K. Chesterton", "𝐀. 𝐁. Novák", "x𝐀. B", "𝐚A. B", "A. 𝐁", "(A. B)", "A. b",
                             "AB. C", "1. A. B", "Ř.\u00A0Š. T", "A.  B"}) {
        SCOPED_TRACE(text);
        const QString s = QString::fromUtf8(text);
        EXPECT_EQ(TextTools::czechNBSP(s), referenceNBSP(s));
    }
}

TEST(TextPassesReference, FootnoteDefinitionsMatchThePattern)
{
    const QStringList pieces = {"[^", "]", ":", " ", "\t", "\n", "a", "1", "x y", "[", "^", "\u00A0", "é"};
    const QRegularExpression definition = re("^\\[\\^([^\\]\\s]+)\\]:[ \\t]*(.*)$");
    // Unlike the pattern above, this one also takes the line feed, so a removed definition leaves
    // no empty line behind.
    const QRegularExpression definitionLine = re("^\\[\\^[^\\]\\s]+\\]:[ \\t]*.*(\\n|$)");
    QRandomGenerator random(11);
    for (int round = 0; round < 3000; ++round) {
        const QString text = randomText(random, pieces, random.bounded(1, 25));
        QHash<QString, QString> expectedNotes;
        for (auto it = definition.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            // When a name is defined twice, the later insert overwrites the earlier, so only the
            // last text is kept as expected.
            expectedNotes.insert(m.captured(1), m.captured(2));
        }
        const QString rest = QString(text).replace(definitionLine, QString());
        const TextTools::ExtractedFootnotes extracted = TextTools::extractFootnotes(text);
        // Markers back to plain references give the text without its definitions.
        QString unmarked = extracted.text;
        // Both sides are reduced to the same nameless mark, so the comparison covers where
        // references stand and the text around them, not their numbers or names.
        unmarked.replace(QRegularExpression(QStringLiteral("⁅FN\\d+⁆")), QStringLiteral("[^]"));
        QString expected = rest;
        expected.replace(QRegularExpression(QStringLiteral("\\[\\^[^\\]\\s]+\\]"),
                                            QRegularExpression::UseUnicodePropertiesOption),
                         QStringLiteral("[^]"));
        ASSERT_EQ(unmarked, expected) << text.toStdString();
        for (const QString& note : extracted.notes)
            ASSERT_TRUE(note.isEmpty() || expectedNotes.values().contains(note)) << text.toStdString();
    }
}

TEST(TextPassesReference, InlineSpansMatchThePatterns)
{
    // Images and links are taken out first and kept whole until the end, so the later patterns
    // never reach into a tag; a target may hold balanced parentheses.
    auto reference = [](const QString& text) {
        QString s = TextTools::escapeHtml(WikiLinks::plain(text));
        QStringList sources;
        QStringList tags;
        auto atom = [&](const QString& source, const QString& tag) {
            // An atom is two private-use units: U+F8FF, then U+F000 plus the index shared by both
            // lists. The short texts keep the index far too small to reach U+F8FF itself.
            sources << source;
            tags << tag;
            return QString(QChar(0xF8FF)) + QChar(0xF000 + int(sources.size()) - 1);
        };
        auto unatom = [&](QString stretch) {
            // Goes from the newest atom down, because a link's source may hold the atom of an
            // image inside it; restoring the link first brings that atom to light for a later
            // step.
            for (qsizetype i = sources.size() - 1; i >= 0; --i)
                stretch.replace(QString(QChar(0xF8FF)) + QChar(0xF000 + int(i)), sources[i]);
            return stretch;
        };
        // Group 2 is a target with balanced parentheses, (?-1) recursing into the nested pair;
        // group 4 is the fallback up to the first closing one. "[a]((1)" has no balance, so its
        // target is "(1". The group not used is null, which the callers test.
        const char* target = "(?:\\(((?:[^()]|(\\((?:[^()]|(?-1))*\\)))+)\\)|\\(([^)]+)\\))";
        s = RegexTemplate::replace(s, re((QByteArray("!\\[([^\\]]*)\\]") + target).constData()),
                                   [&](const QRegularExpressionMatch& m) {
                                       const QString src =
                                           m.captured(2).isNull() ? m.captured(4) : m.captured(2);
                                       return atom(m.captured(), "<img alt=\"" + unatom(m.captured(1)) +
                                                                     "\" src=\"" + unatom(src) + "\">");
                                   });
        s = RegexTemplate::replace(
            s, re((QByteArray("\\[([^\\]]+)\\]") + target).constData()),
            [&](const QRegularExpressionMatch& m) {
                const QString href = m.captured(2).isNull() ? m.captured(4) : m.captured(2);
                // The atom replaces just the opening tag; the link text stays in the open for the
                // later passes, and an image atom in it survives. The target goes back to its
                // source, since a tag must not land inside an attribute.
                return atom(m.captured(), "<a href=\"" + unatom(href) + "\">") + m.captured(1) + "</a>";
            });
        // A match whose marks stand in different elements (its text holds a tag, or a link's
        // opening, that it does not close, or the other way round) would cross them: it is
        // passed over, the code and emphasis searches going on from the unit after its start.
        auto balanced = [&](QStringView stretch) {
            int depth = 0;
            for (qsizetype i = 0; i < stretch.size(); ++i) {
                if (stretch[i] == u'<')
                    depth += stretch.mid(i + 1).startsWith(u'/') ? -1 : 1;
                else if (stretch[i] == QChar(0xF8FF) && i + 1 < stretch.size() &&
                         tags[stretch[i + 1].unicode() - 0xF000].startsWith("<a "))
                    ++depth;
                // A closing tag before its opening one is refused at once, as the sum alone would
                // come to zero for "</a>…<a>".
                if (depth < 0)
                    return false;
            }
            return depth == 0;
        };
        auto paired = [&](const QString& in, const QRegularExpression& pattern, const QString& open,
                          const QString& close, int group, bool fromStart) {
            QString out;
            qsizetype copied = 0;
            for (qsizetype from = 0; from <= in.size();) {
                // Matching the whole string from an offset, not a cut-off copy, lets the
                // lookbehinds still see the characters before that offset.
                const QRegularExpressionMatch m = pattern.match(in, from);
                if (!m.hasMatch())
                    break;
                if (!balanced(QStringView(in).mid(m.capturedStart(), m.capturedLength()))) {
                    // The copied position stays put here, so the text passed over is still written
                    // out with the next match or at the end.
                    from = fromStart ? m.capturedStart() + 1 : m.capturedEnd();
                    continue;
                }
                out += in.mid(copied, m.capturedStart() - copied) + open + m.captured(group) + close;
                copied = from = m.capturedEnd();
            }
            return out + in.mid(copied);
        };
        s = paired(s, re("`([^`]+)`"), "<code>", "</code>", 1, true);
        // Has to run before the single-mark pass, which would read "__a__" as emphasis around
        // "_a_".
        s = paired(s, re("(\\*\\*|__)(?=\\S)(.+?)(?<=\\S)\\1"), "<strong>", "</strong>", 2, true);
        s = paired(s, re("(?<![\\*\\w])([\\*_])(?=[^\\s\\*])(.+?)(?<=[^\\s\\*])\\1(?![\\*\\w])"), "<em>",
                   "</em>", 2, true);
        s = paired(s, re("~~(.+?)~~"), "<del>", "</del>", 1, false);
        // Tags return only after all passes, so marks inside a target, as in "[a](_b_)", never
        // become emphasis.
        for (qsizetype i = tags.size() - 1; i >= 0; --i)
            s.replace(QString(QChar(0xF8FF)) + QChar(0xF000 + int(i)), tags[i]);
        return s;
    };
    const QStringList pieces = {"`", "[",     "]", "(",  ")",  "!", "a",      " ", "*", "_", "~~", "\n",
                                "&", "[[x]]", "é", "**", "__", "1", "\u00A0", "𝒜", "😀", ".", "\t"};
    QRandomGenerator random(5);
    for (int round = 0; round < 20000; ++round) {
        const QString text = randomText(random, pieces, random.bounded(1, 20));
        ASSERT_EQ(TextTools::inlineHtml(text), reference(text)) << text.toStdString();
    }
}

TEST(TextPassesReference, PlainTextMatchesThePatterns)
{
    // The statistics read the text without Markdown; its passes run only where their marks
    // occur, and must give what the whole pattern pipeline gives.
    auto reference = [](const QString& markdown) {
        auto ml = [](const char* source) { return re(source); };
        auto single = [](const char* source) {
            return QRegularExpression(QString::fromUtf8(source),
                                      QRegularExpression::UseUnicodePropertiesOption);
        };
        QString s = markdown;
        s.remove(single(R"([ \t]?\{>>[\s\S]*?<<\})"));
        // A fence leaves a space, so the words on either side of it do not run together.
        s.replace(single(R"(```[\s\S]*?```)"), QStringLiteral(" "));
        s = WikiLinks::plain(s);
        // Needs a bar between two runs of dashes, so it must come before the bars turn into
        // spaces; a lone "---" is not taken as a separator row.
        s.remove(ml(R"(^\s*\|?\s*:?-{1,}:?\s*(\|\s*:?-{1,}:?\s*)+\|?\s*$)"));
        s.replace(QLatin1Char('|'), QLatin1Char(' '));
        s.remove(single(R"(\[\^[^\]\s]+\]:?)"));
        s.remove(ml(R"(^#{1,6}\s+)"));
        // \s also matches line feeds, so the mark takes a blank line before it along: "a\n\n- b"
        // becomes "a\nb".
        s.remove(ml(R"(^\s*[-*+]\s+)"));
        s.remove(ml(R"(^\s*\d+\.\s+)"));
        s.remove(ml(R"(^>\s?)"));
        s = RegexTemplate::replace(s, single(R"(!?\[([^\]]*)\]\([^)]*\))"), QStringLiteral("$1"));
        // Runs last and drops these signs one by one, paired or not; earlier it would take away
        // the star bullets and the fences that the passes above look for.
        return s.remove(single(R"([*_~`])"));
    };
    const QStringList pieces = {"#", "# ",   "- ", "* ",  "+",    "1. ",   "> ",  "[", "](",  ")",
                                "!", "a",    " ",  "\n",  "\n\n", "|",     "---", "`", "```", "_",
                                "~", "[^1]", ":",  "{>>", "<<}",  "[[x]]", "é",   ".", "\t"};
    QRandomGenerator random(13);
    for (int round = 0; round < 5000; ++round) {
        const QString text = randomText(random, pieces, random.bounded(1, 25));
        // Front matter is taken off before the passes; these texts never open with it.
        if (text.startsWith(QLatin1String("---")))
            continue;
        ASSERT_EQ(TextTools::plain(text), reference(text)) << text.toStdString();
    }
}
