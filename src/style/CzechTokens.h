#pragma once

#include "style/CzechProofing.h"

#include <QSet>
#include <initializer_list>

// What the proofing rules share: the words of one line with the gaps between them, and the
// word lists as hash sets. Internal to CzechProofing.
namespace CzechProofing::detail {

struct Token {
    QStringView text; // as written, a view into the checked text
    QString lower;    // by the full Unicode mapping, independent of the locale
    TextRange range;
    QStringView gap; // from the previous word of the line (or the line's start) to this one
    TextRange gapRange;
};

// The words of the line in order.
QList<Token> tokenize(const QString& text, TextRange line);

// A set made once from a word list; read-only afterwards, so any thread may use it.
QSet<QString> wordSet(std::initializer_list<const char*> words);

QList<Finding> commasIn(const QList<Token>& tokens);
QList<Finding> agreementIn(const QList<Token>& tokens);

int fixedRuleCount();
// The findings of fixed rule `index` in `subject`, which begins at `offset` of the checked
// text; in order of position.
QList<Finding> fixedMatches(int index, QStringView subject, int offset);
// The same for every rule on the words of one line, rule by rule: each pattern is tried only
// where a word it can begin with stands, instead of being run along the whole line.
// `validUtf16`: the text holds no unpaired surrogate, so the patterns need not check it.
QList<Finding> fixedIn(const QString& text, TextRange line, const QList<Token>& tokens, bool validUtf16);

} // namespace CzechProofing::detail
