#pragma once

#include <QString>
#include <array>
#include <optional>

// The jobs the assistant panel offers for a sheet, in the order of its buttons (all but
// `custom`, which has its own field).
enum class AssistantTask { proofread, summary, titles, grammar, simplify, shorten, custom };

inline constexpr std::array<AssistantTask, 7> allAssistantTasks = {
    AssistantTask::proofread, AssistantTask::summary, AssistantTask::titles, AssistantTask::grammar,
    AssistantTask::simplify,  AssistantTask::shorten, AssistantTask::custom};

QString rawValue(AssistantTask task);
// Exactly the seven raw values; anything else gives nothing.
std::optional<AssistantTask> assistantTaskFromRaw(const QString& raw);
// The button's text, translated.
QString label(AssistantTask task);
// Whether the answer is a new version of the sent text (so it may replace the source).
bool rewrites(AssistantTask task);
