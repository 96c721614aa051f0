/*
 * Keeps the texts of the style rules in one table indexed by enum value, and converts between
 * rules, their raw names and the stored comma-separated setting. store() ends the setting with a
 * marker, and that marker tells parse() to take the list as it stands. Labels and help are
 * translated at each call, so they follow the translator installed at that moment.
 */
#include "style/StyleRule.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

struct RuleText {
    const char* raw;
    const char* label;
    const char* help;
};

// Rows must stand in the enum's declaration order, because the enum value is used as the index.
// The assertion after the table checks only the number of rows, so two swapped rows would still
// compile. QT_TRANSLATE_NOOP only marks a text for extraction; the table holds the source text.
constexpr RuleText ruleTexts[] = {
    {"comma", QT_TRANSLATE_NOOP("StyleRule", "Čárky"),
     QT_TRANSLATE_NOOP("StyleRule", "Chybějící čárka před „že“, „aby“, „který“, „když“ a dalšími spojkami.")},
    {"grammar", QT_TRANSLATE_NOOP("StyleRule", "Pravopis a tvary"),
     QT_TRANSLATE_NOOP("StyleRule",
                       "Shoda podmětu s přísudkem (ženy šly), mě/mně, bychom, s sebou a časté chyby.")},
    {"repetition", QT_TRANSLATE_NOOP("StyleRule", "Opakovaná slova"),
     QT_TRANSLATE_NOOP("StyleRule", "Stejné slovo (nebo jeho tvar) znovu v blízkém okolí.")},
    {"longSentence", QT_TRANSLATE_NOOP("StyleRule", "Dlouhé věty"),
     QT_TRANSLATE_NOOP("StyleRule", "Věta delší než 35 slov se čte obtížně.")},
    {"filler", QT_TRANSLATE_NOOP("StyleRule", "Vata a klišé"),
     QT_TRANSLATE_NOOP("StyleRule", "Výrazy, které text natahují, ale nic neříkají.")},
    {"officialese", QT_TRANSLATE_NOOP("StyleRule", "Kancelářština"),
     QT_TRANSLATE_NOOP("StyleRule",
                       "Úřednický jazyk, který text zbytečně ztěžuje („na základě“, „provést kontrolu“).")},
    {"anglicism", QT_TRANSLATE_NOOP("StyleRule", "Anglicismy"),
     QT_TRANSLATE_NOOP("StyleRule", "Kalky z angličtiny („dává smysl“, „na konci dne“, „implementovat“).")},
    {"passive", QT_TRANSLATE_NOOP("StyleRule", "Trpný rod"),
     QT_TRANSLATE_NOOP("StyleRule", "Trpný rod („byl napsán“) bývá těžkopádnější než činný.")},
    {"spacing", QT_TRANSLATE_NOOP("StyleRule", "Mezery a interpunkce"),
     QT_TRANSLATE_NOOP("StyleRule", "Dvojité mezery, mezera před čárkou, chybějící mezera za ní.")},
};
static_assert(std::size(ruleTexts) == allStyleRules.size());

const QLatin1String marker("v2");

} // namespace

QString rawValue(StyleRule rule)
{
    return QString::fromLatin1(ruleTexts[size_t(rule)].raw);
}

std::optional<StyleRule> styleRuleFromRaw(QStringView raw)
{
    // The row index is the enum value, so the matching index converts straight back to the rule.
    for (size_t i = 0; i < std::size(ruleTexts); ++i) {
        if (raw == QLatin1String(ruleTexts[i].raw))
            return StyleRule(i);
    }
    return std::nullopt;
}

QString label(StyleRule rule)
{
    return QCoreApplication::translate("StyleRule", ruleTexts[size_t(rule)].label);
}

QString help(StyleRule rule)
{
    return QCoreApplication::translate("StyleRule", ruleTexts[size_t(rule)].help);
}

namespace StyleRules {

QSet<StyleRule> proofing()
{
    return {StyleRule::comma, StyleRule::grammar};
}

// "filler,v2" gives filler alone, while "filler" gives filler, comma, grammar, officialese and
// anglicism. The marker itself matches no raw value and drops out as an unknown piece.
QSet<StyleRule> parse(const QString& stored)
{
    QSet<StyleRule> rules;
    // Pieces are compared untrimmed, so a name with a space before it is ignored.
    for (const QStringView piece : QStringView(stored).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (const std::optional<StyleRule> rule = styleRuleFromRaw(piece))
            rules.insert(*rule);
    }
    // A plain substring test over the whole value, as the value has always been read.
    if (!stored.contains(marker))
        rules.unite({StyleRule::comma, StyleRule::grammar, StyleRule::officialese, StyleRule::anglicism});
    return rules;
}

QString store(const QSet<StyleRule>& rules)
{
    QStringList pieces;
    for (const StyleRule rule : allStyleRules) {
        if (rules.contains(rule))
            pieces.append(rawValue(rule));
    }
    // Written even when no rule is enabled: without it an empty set would read back with four
    // rules switched on.
    pieces.append(marker);
    return pieces.join(QLatin1Char(','));
}

QString defaultValue()
{
    // Needs no marker: the four rules parse() would add are already in the list.
    QStringList pieces;
    for (const StyleRule rule : allStyleRules)
        pieces.append(rawValue(rule));
    return pieces.join(QLatin1Char(','));
}

} // namespace StyleRules
