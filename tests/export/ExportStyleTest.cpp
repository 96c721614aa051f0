/*
 * Checks how an export style becomes a style sheet and how styles are kept in the settings. The
 * CSS is split into lines and compared by position, so the order in which css() writes its rules
 * is part of what is tested. The storage tests write the list of custom styles and the id of the
 * chosen one, then read them back through custom() and current(); a list that can't be read counts
 * as empty, and an unknown id gives the book style. Both keys live in the shared Settings and are
 * removed after each test.
 */
#include <QLocale>
#include <cmath>
#include <gtest/gtest.h>

#include "export/ExportStyle.h"
#include "platform/Settings.h"

namespace {

class ExportStyles : public ::testing::Test {
protected:
    void TearDown() override
    {
        Settings::instance().remove("exportStyle");
        Settings::instance().remove("exportStyles");
    }

    // Returns a copy, so a test may change its fields without touching the built-in list. An
    // unknown id gives a default style, and the mistake then shows as a failed comparison.
    static ExportStyle builtin(const QString& id)
    {
        for (const ExportStyle& style : ExportStyle::builtins()) {
            if (style.id == id)
                return style;
        }
        return {};
    }

    // A newline at the end of the CSS would add an empty last line here and upset the line count
    // and the check of the last rule.
    static QStringList cssLines(const ExportStyle& style) { return style.css().split('\n'); }
};

} // namespace

TEST_F(ExportStyles, Builtins)
{
    const QList<ExportStyle>& styles = ExportStyle::builtins();
    // An assertion and not an expectation, because the list is indexed below.
    ASSERT_EQ(styles.size(), 4);
    QStringList ids;
    for (const ExportStyle& s : styles) {
        ids << s.id;
        EXPECT_TRUE(s.builtin);
        EXPECT_TRUE(s.pageNumbers);
    }
    EXPECT_EQ(ids, QStringList({"kniha", "nakladatel", "a5", "moderni"}));
    const ExportStyle a5 = styles[2];
    EXPECT_EQ(a5.name, QStringLiteral("Kniha A5"));
    EXPECT_EQ(a5.font, QStringLiteral("Iowan Old Style"));
    EXPECT_EQ(a5.fontSize, 10.5);
    EXPECT_EQ(a5.paper, QStringLiteral("A5"));
    EXPECT_EQ(a5.margin, 15.0);
    EXPECT_EQ(styles[1].name, QStringLiteral("Vellora pro nakladatele"));
    EXPECT_EQ(ExportStyle::fonts().size(), 10);
    EXPECT_EQ(ExportStyle::papers(), QStringList({"A4", "A5", "B5", "Letter"}));
}

TEST_F(ExportStyles, BookStyleSheet)
{
    const QStringList lines = cssLines(builtin("kniha"));
    // Six lines come from the fields checked here, then 22 run from the blockquote rule to the
    // print rule. A style with indented paragraphs, such as "a5", has a p+p rule at index 6, so
    // its later rules start one line further on.
    ASSERT_EQ(lines.size(), 6 + 22);
    EXPECT_EQ(
        lines[0],
        QStringLiteral("body{font-family:\"New York\",\"Iowan Old Style\",Georgia,serif;font-size:12.0pt;"
                       "line-height:1.55;color:#1d1d1f;max-width:40em;margin:2em auto;padding:0 1em;"
                       "hyphens:auto;-webkit-hyphens:auto;text-align:left}"));
    EXPECT_EQ(lines[1],
              QStringLiteral("h1,h2,h3,h4{font-family:-apple-system,\"SF Pro Display\",\"Helvetica Neue\","
                             "sans-serif;line-height:1.25;hyphens:manual;-webkit-hyphens:manual;"
                             "page-break-after:avoid;break-after:avoid;text-align:left}"));
    EXPECT_EQ(lines[2], QStringLiteral("h1{font-size:1.70em;margin:0 0 .8em}"));
    EXPECT_EQ(lines[3], QStringLiteral("h2{font-size:1.30em;margin:1.4em 0 .6em}"));
    EXPECT_EQ(lines[4], QStringLiteral("h3{font-size:1.10em;margin:1.2em 0 .5em}"));
    EXPECT_EQ(lines[5], QStringLiteral("p{margin:0 0 .7em;orphans:2;widows:2}"));
    EXPECT_EQ(lines[6], QStringLiteral("blockquote{border-left:3px solid #ccc;margin:1em 0;padding-left:1em;"
                                       "color:#555;font-style:italic}"));
    EXPECT_EQ(lines.last(), QStringLiteral("@media print{body{max-width:none;margin:0;padding:0}}"));
    // The length stands in for comparing the remaining rules one by one. It counts UTF-8 bytes,
    // the joining newlines included, so an intended change to those rules needs a new number here.
    EXPECT_EQ(lines.mid(6).join('\n').toUtf8().size(), 1338);
}

TEST_F(ExportStyles, StyleSheetsFollowTheFields)
{
    const QStringList a5 = cssLines(builtin("a5"));
    EXPECT_TRUE(a5[0].contains(QStringLiteral("font-size:10.5pt;line-height:1.45;")));
    EXPECT_TRUE(a5[0].endsWith(QStringLiteral("text-align:justify}")));
    EXPECT_TRUE(
        a5[1].startsWith(QStringLiteral("h1,h2,h3,h4{font-family:\"Iowan Old Style\",Georgia,serif;")));
    EXPECT_TRUE(a5[1].endsWith(QStringLiteral("text-align:center}")));
    // The heading scale multiplies the book style's sizes, here by 0.9: 1.70 gives 1.53, 1.30
    // gives 1.17 and 1.10 gives 0.99.
    EXPECT_EQ(a5.mid(2, 3),
              QStringList({"h1{font-size:1.53em;margin:0 0 .8em}", "h2{font-size:1.17em;margin:1.4em 0 .6em}",
                           "h3{font-size:0.99em;margin:1.2em 0 .5em}"}));
    // The indent replaces the gap: the paragraph margin drops to 0 when the p+p rule is there.
    EXPECT_EQ(a5.mid(5, 2), QStringList({"p{margin:0;orphans:2;widows:2}", "p+p{text-indent:1.5em}"}));

    const QStringList modern = cssLines(builtin("moderni"));
    EXPECT_TRUE(modern[0].startsWith(
        QStringLiteral("body{font-family:\"Avenir Next\",-apple-system,\"Helvetica Neue\",sans-serif;")));
    // The same three sizes times 1.1: 1.87, 1.43 and 1.21.
    EXPECT_TRUE(modern[2].contains(QStringLiteral("1.87em")));
    EXPECT_TRUE(modern[3].contains(QStringLiteral("1.43em")));
    EXPECT_TRUE(modern[4].contains(QStringLiteral("1.21em")));

    ExportStyle own = builtin("kniha");
    own.headingFont = QStringLiteral("Georgia");
    own.fontSize = 12;
    own.lineHeight = 1.6;
    own.font = QStringLiteral("Charter");
    const QStringList lines = cssLines(own);
    EXPECT_TRUE(
        lines[0].contains(QStringLiteral("\"Charter\",Georgia,serif;font-size:12.0pt;line-height:1.60;")));
    // The heading rule must still name the system fonts, although headingFont was set to Georgia.
    EXPECT_TRUE(lines[1].contains(QStringLiteral("-apple-system,\"SF Pro Display\"")));
}

TEST_F(ExportStyles, FontStacks)
{
    EXPECT_EQ(ExportStyle::stack("New York"),
              QStringLiteral("\"New York\",\"Iowan Old Style\",Georgia,serif"));
    EXPECT_EQ(ExportStyle::stack("Times New Roman"), QStringLiteral("\"Times New Roman\",Times,serif"));
    EXPECT_EQ(ExportStyle::stack("Gill Sans"),
              QStringLiteral("\"Gill Sans\",-apple-system,\"Helvetica Neue\",sans-serif"));
    // A serif family with no fallbacks of its own gets Georgia. The lookup is case-sensitive, so
    // "new york" below ends up here too and misses the longer stack of "New York".
    EXPECT_EQ(ExportStyle::stack("Palatino"), QStringLiteral("\"Palatino\",Georgia,serif"));
    EXPECT_EQ(ExportStyle::stack("new york"), QStringLiteral("\"new york\",Georgia,serif"));
}

TEST_F(ExportStyles, NumbersIgnoreTheLocale)
{
    // A default-made QLocale is a copy of the current default, which is what has to be put back.
    // Under Czech rules 10.5 would be written "10,5", which CSS does not read as a number.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::Czech));
    const QString css = builtin("a5").css();
    QLocale::setDefault(saved);
    EXPECT_TRUE(css.contains(QStringLiteral("font-size:10.5pt;line-height:1.45;")));
}

TEST_F(ExportStyles, CustomStylesRoundTrip)
{
    EXPECT_TRUE(ExportStyle::custom().isEmpty());
    ExportStyle mine = builtin("a5");
    mine.id = QStringLiteral("6F1D3C2A-0000-4000-8000-000000000001");
    mine.name = QStringLiteral("Moje");
    mine.builtin = false;
    mine.margin = 18.5;
    ExportStyle::setCustom({mine});
    EXPECT_EQ(ExportStyle::custom(), QList<ExportStyle>({mine}));

    // The chosen id is looked up among the custom styles as well as the built-in ones.
    Settings::instance().setValue("exportStyle", mine.id);
    EXPECT_EQ(ExportStyle::current(), mine);
    Settings::instance().setValue("exportStyle", "a5");
    EXPECT_EQ(ExportStyle::current(), builtin("a5"));
    // A deleted style falls back to the book style without touching the setting.
    Settings::instance().setValue("exportStyle", "smazany");
    EXPECT_EQ(ExportStyle::current(), builtin("kniha"));
    EXPECT_EQ(Settings::instance().stringValue("exportStyle"), QStringLiteral("smazany"));

    ExportStyle::setCustom({});
    // An empty list is stored as the text "[]"; the key itself stays.
    EXPECT_EQ(Settings::instance().value("exportStyles").toString(), QStringLiteral("[]"));

    // A list that JSON cannot hold removes the key instead.
    mine.margin = std::nan("");
    ExportStyle::setCustom({mine});
    EXPECT_FALSE(Settings::instance().isStored("exportStyles"));
}

TEST_F(ExportStyles, BrokenStoredStylesReadAsNone)
{
    ExportStyle a = builtin("kniha");
    a.id = "a";
    a.builtin = false;
    ExportStyle b = a;
    b.id = "b";
    ExportStyle c = a;
    c.id = "c";
    QByteArray json = ExportStyle::listToJson({a, b, c});
    ASSERT_EQ(ExportStyle::listFromJson(json).size(), 3);

    // replace changes every match, so all three styles lose the key. The assertion after it makes
    // sure that the pattern matched the JSON as it is written.
    const QByteArray missingKey = QByteArray(json).replace(",\"pageNumbers\":true", "");
    ASSERT_NE(missingKey, json);
    const QByteArray wrongType = QByteArray(json).replace("\"fontSize\":12", "\"fontSize\":\"12\"");
    // In turn: a key missing, a number stored as text, text that isn't JSON, JSON that is an
    // object and not a list, and nothing at all.
    for (const QByteArray& stored :
         {missingKey, wrongType, QByteArray("{nope"), QByteArray("{}"), QByteArray()}) {
        Settings::instance().setValue("exportStyles", QString::fromUtf8(stored));
        // The undamaged list holds a style "b", so getting the book style back shows that the
        // damaged list was dropped.
        Settings::instance().setValue("exportStyle", "b");
        EXPECT_TRUE(ExportStyle::custom().isEmpty()) << stored.constData();
        EXPECT_EQ(ExportStyle::current(), builtin("kniha"));
    }
    // Extra keys are ignored; stored bytes (not text) are read too.
    Settings::instance().setValue("exportStyles", QByteArray(json).replace("{\"", "{\"extra\":1,\""));
    EXPECT_EQ(ExportStyle::custom().size(), 3);
}
