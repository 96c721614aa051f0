#pragma once

#include "style/StyleRule.h"
#include "text/TextRange.h"

#include <QHashFunctions>
#include <QString>
#include <QUuid>
#include <optional>

// One finding of one style rule. Ranges are UTF-16 stretches of the whole text that was
// checked. Only the Czech proofing rules carry a fix; `fixRange` and `fix` are then both set.
// Every issue gets a fresh id, so two analyses of one text never give equal issues.
struct StyleIssue {
    QUuid id;
    StyleRule rule = StyleRule::comma;
    TextRange range;
    QString message;
    std::optional<TextRange> fixRange;
    std::optional<QString> fix;

    bool operator==(const StyleIssue&) const = default;
};

inline size_t qHash(const StyleIssue& issue, size_t seed = 0)
{
    return qHashMulti(seed, issue.id, int(issue.rule), issue.range.location, issue.range.length,
                      issue.message, issue.fixRange ? issue.fixRange->location : -1,
                      issue.fixRange ? issue.fixRange->length : -1, issue.fix.value_or(QString()),
                      issue.fix.has_value());
}
