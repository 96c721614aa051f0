#include "platform/Hyphenator.h"

#include <gtest/gtest.h>

namespace {

// The word with a hyphen at each break, as a reader checks it.
QString shown(const QString& text, const QList<int>& breaks)
{
    QString result = text;
    for (auto it = breaks.crbegin(); it != breaks.crend(); ++it)
        result.insert(*it, QLatin1Char('='));
    return result;
}

std::shared_ptr<const Hyphenator> patterns(const char* language)
{
    auto hyphenator = Hyphenator::forLanguage(QString::fromLatin1(language));
    if (!hyphenator)
        ADD_FAILURE() << "no hyphenation patterns for " << language;
    return hyphenator;
}

} // namespace

struct HyphenationCase {
    const char* language;
    const char* text;
    const char* expected; // "=" at each break
};

TEST(Hyphenator, BreaksWordsByThePatternsAndTheTypesettersRules)
{
    const HyphenationCase cases[] = {
        {"cs", "nejneobhospodařovávatelnějšími", "nejne=ob=hos=po=da=řováva=telnější=mi"},
        {"cs", "kniha", "kni=ha"},
        {"cs", "Připravovaná", "Při=pravovaná"},
        {"cs", "spisovatelka", "spi=sova=telka"},
        // At least two letters on either side: no break in a word of three letters.
        {"cs", "oko", "oko"},
        // A word joined by a hyphen keeps both sides whole; so do numbers and addresses.
        {"cs", "e-mail", "e-mail"},
        {"cs", "Kapitola2", "Kapitola2"},
        {"cs", "https://example.com/dlouhyodkaz", "https://example.com/dlouhyodkaz"},
        {"cs", "www.rozpoznavani.cz", "www.rozpoznavani.cz"},
        {"cs", "pisatel@nakladatelstvi.cz", "pisatel@nakladatelstvi.cz"},
        // Code spans and wiki-link targets stay whole; the prose around them does not.
        {"cs", "Jeho věci `rozpoznávání` [[Rozpoznávání]] příbuzní",
         "Je=ho vě=ci `rozpoznávání` [[Rozpoznávání]] pří=buz=ní"},
        {"sk", "vlastnosť", "vlast=nosť"},
        {"sk", "rozpoznávanie", "roz=poz=náva=nie"},
        // Three letters on either side in English.
        {"en", "hyphenation", "hyphen=ation"},
        {"en", "typesetting", "type=set=ting"},
        {"en", "reader", "reader"},
    };
    for (const HyphenationCase& c : cases) {
        SCOPED_TRACE(std::string(c.language) + ": " + c.text);
        const auto hyphenator = patterns(c.language);
        if (!hyphenator)
            continue;
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(shown(text, hyphenator->breaks(text)), QString::fromUtf8(c.expected));
    }
}

TEST(Hyphenator, RegionalCodesShareTheirLanguageAndUnknownOnesHaveNone)
{
    EXPECT_EQ(Hyphenator::forLanguage(u"cs-CZ"), Hyphenator::forLanguage(u"cs"));
    EXPECT_EQ(Hyphenator::forLanguage(u"en_US"), Hyphenator::forLanguage(u"en"));
    EXPECT_EQ(Hyphenator::forLanguage(u"xx"), nullptr);
    EXPECT_EQ(Hyphenation::languageForSpelling(QStringLiteral("auto")), QStringLiteral("cs"));
    EXPECT_EQ(Hyphenation::languageForSpelling(QStringLiteral("sk")), QStringLiteral("sk"));
}
