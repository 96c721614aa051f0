#pragma once

#include "style/Readability.h"
#include "style/StyleIssue.h"

#include <QHash>
#include <QString>
#include <optional>

// What the style panel and its readability card write, decided without a display: the
// context line of a finding, the fix button's tooltip, the findings header and the card's
// figures. The panel only places these texts.
namespace StylePanelText {

// The panel lists this many findings; the counts cover all of them.
constexpr qsizetype rowLimit = 200;
// Below this many words the card shows its short message instead of figures.
constexpr qint64 cardMinimumWords = 30;

// The text around a finding: up to 30 UTF-16 units on each side within its line or lines,
// trimmed, with "…" where the line goes on. A cut never splits a surrogate pair.
QString context(const QString& text, TextRange range);
// "Doplnit čárku" for an inserted comma, else "Nahradit: " and the fix.
QString fixToolTip(const QString& fix);
// "NÁLEZY (250)".
QString findingsHeader(qsizetype count);
// The number of findings of each rule; rules without findings are absent.
QHash<StyleRule, qsizetype> counts(const QList<StyleIssue>& issues);

struct Card {
    // False below `cardMinimumWords`: then only `shortMessage` is shown.
    bool figures = false;
    QString shortMessage;
    QString lix;
    QString level;
    QString averageSentence;
    QString dialogs;
    // Only with weak verbs, only with top words.
    std::optional<QString> weakVerbs;
    std::optional<QString> topWords;
};
Card card(const Readability& readability);

} // namespace StylePanelText
