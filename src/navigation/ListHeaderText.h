#pragma once

#include "navigation/SheetListLogic.h"

#include <QString>
#include <optional>

// The texts of the band above the sheet list.
namespace ListHeaderText {

// "12 listů · 34 567 slov": the sheet count without digit grouping, the words with it.
QString counts(qint64 count, qint64 words);

struct PlanLine {
    QString text;
    bool done = false;
};
// Today's share of the plan; nothing when the deadline passed or the goal is met.
std::optional<PlanLine> planLine(const SheetListLogic::GoalPlan& plan);

// words ÷ max(goal, 1), not clamped.
double goalProgress(qint64 words, qint64 goal);
// The whole percent of the progress capped at 1, "99 %".
QString goalPercent(double progress);
QString goalToolTip(qint64 words, qint64 goal);

} // namespace ListHeaderText
