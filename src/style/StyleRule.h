#pragma once

#include <QSet>
#include <QString>
#include <array>
#include <optional>

// The nine rules of the style checker, which the writer switches on and off one by one. The
// setting "styleRules" keeps the enabled ones; the editor's inline check, the style panel and
// the group analysis all read it through `StyleRules::parse`, so they agree on what is on.
// Declaration order is the order of every list of rules, the stored setting included.
enum class StyleRule {
    comma,
    grammar,
    repetition,
    longSentence,
    filler,
    officialese,
    anglicism,
    passive,
    spacing
};

inline size_t qHash(StyleRule rule, size_t seed = 0) noexcept
{
    return ::qHash(int(rule), seed);
}

inline constexpr std::array<StyleRule, 9> allStyleRules = {
    StyleRule::comma,        StyleRule::grammar, StyleRule::repetition,
    StyleRule::longSentence, StyleRule::filler,  StyleRule::officialese,
    StyleRule::anglicism,    StyleRule::passive, StyleRule::spacing};

// The case name ("comma", "longSentence", …), which is what the setting stores.
QString rawValue(StyleRule rule);
// Exactly one of the nine raw values, case-sensitive; anything else gives nothing.
std::optional<StyleRule> styleRuleFromRaw(QStringView raw);
// The switch's label and its help text in the interface language.
QString label(StyleRule rule);
QString help(StyleRule rule);

namespace StyleRules {

// The rules whose findings come from Czech proofing rather than from the checker's own
// patterns; the editor runs them with the style check off while "czechProofing" is on.
QSet<StyleRule> proofing();

// The stored setting → the enabled rules. Never fails: unknown pieces are ignored. A value
// without the marker "v2" was written before the four rules comma, grammar, officialese and
// anglicism existed as switches, so they are added to it.
QSet<StyleRule> parse(const QString& stored);
// The enabled rules → the value to store: raw values in declaration order, then "v2".
QString store(const QSet<StyleRule>& rules);
// The value every reader declares as default: all nine raw values, no marker.
QString defaultValue();

} // namespace StyleRules
