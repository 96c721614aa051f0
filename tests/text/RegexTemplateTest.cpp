/*
 * Checks the replacement template language, where $n inserts a group and a backslash makes the
 * next character literal, and the two escaping functions that turn plain text into a pattern or a
 * template. Expansion works on one match, while replacement applies a template to every match in a
 * text. The escaping cases feed their output back into matching or expansion, so both sides have
 * to agree on what is special.
 */
#include <gtest/gtest.h>

#include "text/RegexTemplate.h"

TEST(RegexTemplate, ExpandsGroupReferences)
{
    const QRegularExpression twoGroups(QStringLiteral("(\\w+)@(\\w+)"),
                                       QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpression optional(QStringLiteral("a(x)?(b)"));
    const struct {
        const QRegularExpression* pattern;
        const char* text;
        const char* templ;
        const char* result;
    } cases[] = {
        {&twoGroups, "jan@nova", "$2 <$1> $0", "nova <jan> jan@nova"},
        {&twoGroups, "jan@nova", "$10", "jan0"}, // one digit is all three groups need
        {&twoGroups, "jan@nova", "$3", ""},      // no such group
        {&twoGroups, "jan@nova", "\\$1 a \\\\", "$1 a \\"},
        {&twoGroups, "jan@nova", "cena $ a $x", "cena $ a $x"},
        {&twoGroups, "jan@nova", "konec\\", "konec"},
        {&optional, "ab", "[$1|$2]", "[|b]"}, // a group that took no part gives nothing
    };
    for (const auto& c : cases) {
        const QRegularExpressionMatch match = c.pattern->match(QString::fromUtf8(c.text));
        // Expansion needs a real match, so a pattern that fails to match ends the test here.
        ASSERT_TRUE(match.hasMatch()) << c.text;
        EXPECT_EQ(RegexTemplate::expand(QString::fromUtf8(c.templ), match), QString::fromUtf8(c.result))
            << c.templ;
    }
}

TEST(RegexTemplate, ManyGroupsTakeTwoDigits)
{
    // Eleven groups make two-digit references possible: $11 is the last group, "k", not group 1
    // followed by "1".
    QString pattern;
    for (int i = 0; i < 11; ++i)
        pattern += QStringLiteral("(.)");
    const QRegularExpressionMatch match = QRegularExpression(pattern).match(QStringLiteral("abcdefghijk"));
    EXPECT_EQ(RegexTemplate::expand(QStringLiteral("$11-$1"), match), QStringLiteral("k-a"));
    // Both digits are read even though group 12 doesn't exist, so the result is empty and not
    // "a2".
    EXPECT_EQ(RegexTemplate::expand(QStringLiteral("$12"), match), QString());
}

TEST(RegexTemplate, ReplaceEveryMatch)
{
    // The captured "b\1" must come out unchanged: backslashes and digits in captured text are not
    // read as template syntax.
    const QRegularExpression link(QStringLiteral(R"(\[([^\]]*)\]\([^)]*\))"));
    EXPECT_EQ(RegexTemplate::replace(QStringLiteral("[a](x) a [b\\1](y)"), link, QStringLiteral("$1")),
              QStringLiteral("a a b\\1"));
    EXPECT_EQ(RegexTemplate::replace(QStringLiteral("nic"), link, QStringLiteral("$1")),
              QStringLiteral("nic"));
}

TEST(RegexTemplate, EscapesLikeIcu)
{
    const QString special = QStringLiteral("*?+[(){}^$|\\./");
    QString expected;
    for (QChar c : special)
        expected += QLatin1Char('\\') + c;
    EXPECT_EQ(RegexTemplate::escapedPattern(special), expected);
    // Everything else stays as it is, unlike QRegularExpression::escape.
    EXPECT_EQ(RegexTemplate::escapedPattern(QStringLiteral("Kůň - ] # ,")), QStringLiteral("Kůň - ] # ,"));

    // The closing bracket stays unescaped in the pattern, which is harmless because its opening
    // bracket is escaped and no character class begins.
    const QString literal = QStringLiteral("Cena (v Kč): 1.5$ + [x]/y?");
    const QRegularExpression re(RegexTemplate::escapedPattern(literal),
                                QRegularExpression::UseUnicodePropertiesOption);
    ASSERT_TRUE(re.isValid());
    EXPECT_EQ(re.match(QStringLiteral("před ") + literal + QStringLiteral(" po")).captured(), literal);

    EXPECT_EQ(RegexTemplate::escapedTemplate(QStringLiteral("$1 a \\")), QStringLiteral("\\$1 a \\\\"));
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("x")).match(QStringLiteral("x"));
    // Round trip: each dollar sign and backslash gets a backslash, which expansion removes again.
    // Unescaped, the leading $0 would insert the match, "x".
    EXPECT_EQ(RegexTemplate::expand(RegexTemplate::escapedTemplate(QStringLiteral("$0\\$")), match),
              QStringLiteral("$0\\$"));
}
