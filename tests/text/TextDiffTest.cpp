#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QTextBoundaryFinder>

#include "text/TextDiff.h"

using TextDiff::Kind;
using TextDiff::Op;

namespace {

Op opEqual(const QString& text)
{
    return Op{Kind::equal, text, text};
}

Op opInsert(const QString& text)
{
    return Op{Kind::insert, text, {}};
}

Op opRemove(const QString& text)
{
    return Op{Kind::remove, text, {}};
}

QString rebuiltOld(const QList<Op>& ops)
{
    QString text;
    for (const Op& op : ops) {
        if (op.kind != Kind::insert)
            text += op.text;
    }
    return text;
}

QString rebuiltNew(const QList<Op>& ops)
{
    QString text;
    for (const Op& op : ops)
        text += op.kind == Kind::equal ? op.newText : op.kind == Kind::insert ? op.text : QString();
    return text;
}

// Every hunk's ranges point at its texts, and rejecting all of them, last to first, gives
// the old text back.
void expectHunksConsistent(const QString& oldText, const QString& newText)
{
    const QList<TextDiff::Hunk> hunks = TextDiff::hunks(oldText, newText);
    QString rejected = newText;
    for (qsizetype i = hunks.size() - 1; i >= 0; --i) {
        const TextDiff::Hunk& h = hunks[i];
        ASSERT_EQ(oldText.mid(h.oldRange.location, h.oldRange.length), h.oldText);
        ASSERT_EQ(newText.mid(h.newRange.location, h.newRange.length), h.newText);
        rejected.replace(h.newRange.location, h.newRange.length, h.oldText);
    }
    EXPECT_EQ(rejected.normalized(QString::NormalizationForm_C),
              oldText.normalized(QString::NormalizationForm_C));
}

} // namespace

TEST(TextDiff, Tokens)
{
    EXPECT_EQ(TextDiff::tokens(QString::fromUtf8("Ahoj,  světe 42!\n😀e\u0301x")),
              QList<QString>({"Ahoj", ",", "  ", QString::fromUtf8("světe"), " ", "42", "!", "\n",
                              QString::fromUtf8("😀"), QString::fromUtf8("e\u0301x")}));
    EXPECT_TRUE(TextDiff::tokens(QString()).isEmpty());
}

TEST(TextDiff, TokensFollowUserPerceivedCharacters)
{
    // Tokens cut where the full boundary finder would: flags, family emoji, combining marks,
    // "\r\n" and Hangul syllables stay whole.
    const QStringList pieces = {
        "a",  "é",   "e\u0301", " ",      "\r\n",     "\n",     "😀",  "👩‍👩‍👧",
        "🇨🇿", "🇨",   ".",       "\u00A0", "4",        "\u0301", "한", "\u1100\u1161",
        "ж",  "‍", "️",     "\r",     "x\u0301\r"};
    QRandomGenerator random(3);
    for (int round = 0; round < 2000; ++round) {
        QString text;
        for (int i = random.bounded(1, 16); i > 0; --i)
            text += pieces[random.bounded(int(pieces.size()))];
        const QList<QString> tokens = TextDiff::tokens(text);
        ASSERT_EQ(tokens.join(QString()), text);
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
        qsizetype at = 0;
        for (const QString& token : tokens) {
            finder.setPosition(at);
            ASSERT_TRUE(finder.isAtBoundary()) << text.toStdString();
            const char32_t first = token.toUcs4().first();
            // A mark or symbol is a token by itself: exactly one user-perceived character.
            if (!QChar::isLetterOrNumber(first) && !QChar::isSpace(first)) {
                ASSERT_EQ(finder.toNextBoundary(), at + token.size()) << text.toStdString();
            }
            at += token.size();
        }
    }
}

TEST(TextDiff, InsertedWord)
{
    const QString oldText = QString::fromUtf8("Ahoj světe.");
    const QString newText = QString::fromUtf8("Ahoj krásný světe.");
    EXPECT_EQ(TextDiff::diff(oldText, newText),
              QList<Op>({opEqual("Ahoj "), opInsert(QString::fromUtf8("krásný ")),
                         opEqual(QString::fromUtf8("světe."))}));
    const QList<TextDiff::Hunk> hunks = TextDiff::hunks(oldText, newText);
    ASSERT_EQ(hunks.size(), 1);
    EXPECT_EQ(hunks[0], (TextDiff::Hunk{{5, 0}, {5, 7}, QString(), QString::fromUtf8("krásný ")}));
    EXPECT_EQ(hunks[0].id(), 5 * 31 + 5);
}

TEST(TextDiff, EdgeCases)
{
    EXPECT_TRUE(TextDiff::diff(QString(), QString()).isEmpty());
    EXPECT_EQ(TextDiff::diff("stejné", "stejné"), QList<Op>({opEqual("stejné")}));
    EXPECT_TRUE(TextDiff::hunks("stejné", "stejné").isEmpty());

    EXPECT_EQ(TextDiff::diff("pryč", ""), QList<Op>({opRemove("pryč")}));
    EXPECT_EQ(TextDiff::hunks("pryč", ""), QList<TextDiff::Hunk>({{{0, 4}, {0, 0}, "pryč", ""}}));
    EXPECT_EQ(TextDiff::diff("", "nový"), QList<Op>({opInsert("nový")}));

    // One word for another: one hunk with both texts.
    EXPECT_EQ(TextDiff::hunks("velký pes", "malý pes"),
              QList<TextDiff::Hunk>({{{0, 5}, {0, 4}, "velký", "malý"}}));
    // Two neighbouring words with one space between them form one hunk; two spaces or a mark
    // between them keep two.
    EXPECT_EQ(TextDiff::hunks("a b c d", "a x y d").size(), 1);
    EXPECT_EQ(TextDiff::hunks("a b  c d", "a x  y d").size(), 2);
    EXPECT_EQ(TextDiff::hunks("a b, c d", "a x, y d").size(), 2);

    // An emoji counts two UTF-16 units.
    EXPECT_EQ(TextDiff::hunks(QString::fromUtf8("😀 a"), QString::fromUtf8("😀 b")),
              QList<TextDiff::Hunk>({{{3, 1}, {3, 1}, "a", "b"}}));
}

TEST(TextDiff, CanonicallyEquivalentTextMovesEachSideByItsOwnLength)
{
    // The old text holds a precomposed "é" (one unit), the new one "e" and a combining acute
    // (two units): the hunk after it must point into the new text correctly.
    const QString oldText = QString::fromUtf8("Café je tady. Konec");
    const QString newText = QString::fromUtf8("Cafe\u0301 je tam. Konec");
    const QList<Op> ops = TextDiff::diff(oldText, newText);
    EXPECT_EQ(rebuiltOld(ops), oldText);
    EXPECT_EQ(rebuiltNew(ops), newText);
    const QList<TextDiff::Hunk> hunks = TextDiff::hunks(oldText, newText);
    ASSERT_EQ(hunks.size(), 1);
    EXPECT_EQ(hunks[0], (TextDiff::Hunk{{8, 4}, {9, 3}, "tady", "tam"}));
    expectHunksConsistent(oldText, newText);
}

TEST(TextDiff, PunctuationSlidesToTheEnd)
{
    // The inserted ", b" could equally be read as "b, " after the comma; the change is moved
    // right so that it ends on the shared mark.
    const QList<Op> ops = TextDiff::diff("a, c", "a, b, c");
    EXPECT_EQ(rebuiltOld(ops), "a, c");
    EXPECT_EQ(rebuiltNew(ops), "a, b, c");
    expectHunksConsistent("a, c", "a, b, c");
}

TEST(TextDiff, AChangeSlidesPastTheSpaceItSharesWithWhatFollows)
{
    // Before a double space the search places the inserted sentence after the full stop, space
    // first; the step moves it past that space, so that the change ends on its own mark.
    EXPECT_EQ(TextDiff::diff("Ano.  Konec", "Ano. Ne.  Konec"),
              (QList<Op>{opEqual("Ano. "), opInsert("Ne. "), opEqual(" Konec")}));
    EXPECT_EQ(TextDiff::diff("Ano, ne,  konec", "Ano,  konec"),
              (QList<Op>{opEqual("Ano, "), opRemove("ne, "), opEqual(" konec")}));
    EXPECT_EQ(TextDiff::hunks("a  b", "a .  b"), (QList<TextDiff::Hunk>{{{2, 0}, {2, 2}, "", ". "}}));
}

TEST(TextDiff, RandomEditsRebuildBothTexts)
{
    const QStringList words = {QString::fromUtf8("kůň"),
                               QString::fromUtf8("ku\u030A\u0148"),
                               QString::fromUtf8("😀"),
                               QString::fromUtf8("slovo\u00A0s"),
                               "a",
                               "42",
                               ",",
                               ".",
                               "\n",
                               "  ",
                               QString::fromUtf8("e\u0301"),
                               QString::fromUtf8("é"),
                               QString::fromUtf8("👩‍👩‍👧"),
                               "—",
                               "(x)"};
    QRandomGenerator random(20261216);
    auto randomText = [&](int count) {
        QString text;
        for (int i = 0; i < count; ++i)
            text += words[random.bounded(int(words.size()))] + (random.bounded(3) ? " " : "");
        return text;
    };
    for (int round = 0; round < 300; ++round) {
        const QString oldText = randomText(random.bounded(40));
        QString newText = oldText;
        const int edits = random.bounded(5);
        for (int e = 0; e < edits; ++e) {
            const int at = newText.isEmpty() ? 0 : random.bounded(int(newText.size()) + 1);
            // Never split a surrogate pair: an edit lands between whole code points.
            const int safe = (at > 0 && at < newText.size() && newText[at].isLowSurrogate()) ? at - 1 : at;
            if (random.bounded(2) && safe < newText.size())
                newText.remove(safe, std::min<int>(random.bounded(6), int(newText.size()) - safe));
            else
                newText.insert(safe, randomText(random.bounded(1, 4)));
            if (safe < newText.size() && newText[safe].isLowSurrogate())
                newText.remove(safe, 1);
        }
        const QList<Op> ops = TextDiff::diff(oldText, newText);
        ASSERT_EQ(rebuiltOld(ops), oldText) << round;
        ASSERT_EQ(rebuiltNew(ops), newText) << round;
        expectHunksConsistent(oldText, newText);
    }
}

TEST(TextDiff, CapOnTokenEdits)
{
    // n distinct words separated by commas against n other words: the commas stay, so the
    // shortest script has 2n edits plus the trailing marks.
    auto text = [](const char* stem, int count, const QString& tail) {
        QStringList parts;
        for (int i = 0; i < count; ++i)
            parts << QString::fromLatin1(stem) + QString::number(i);
        return parts.join(',') + tail;
    };
    const QString oldText = "Start " + text("a", 2000, QString()) + " konec";
    const QString within = "Start " + text("b", 2000, "!") + " konec";  // 4001 edits
    const QString beyond = "Start " + text("b", 2000, "!!") + " konec"; // 4002 edits

    const QList<TextDiff::Hunk> searched = TextDiff::hunks(oldText, within);
    EXPECT_EQ(searched.size(), 2000);
    expectHunksConsistent(oldText, within);

    const QList<TextDiff::Hunk> replaced = TextDiff::hunks(oldText, beyond);
    ASSERT_EQ(replaced.size(), 1);
    EXPECT_EQ(replaced[0].oldRange.location, 6);
    EXPECT_EQ(replaced[0].oldText, text("a", 2000, QString()));
    EXPECT_EQ(replaced[0].newText, text("b", 2000, "!!"));
    const QList<Op> ops = TextDiff::diff(oldText, beyond);
    ASSERT_EQ(ops.size(), 4);
    EXPECT_EQ(ops[0], opEqual("Start "));
    EXPECT_EQ(ops[3], opEqual(" konec"));
}

TEST(TextDiff, WordStats)
{
    EXPECT_EQ(
        TextDiff::wordStats(TextDiff::hunks(QString::fromUtf8("Ta kočka."), QString::fromUtf8("Ta kočky."))),
        (TextDiff::WordStats{1, 1}));
    EXPECT_EQ(TextDiff::wordStats(TextDiff::hunks("Ano, ne.", "Ano; ne!")), (TextDiff::WordStats{0, 0}));
}
