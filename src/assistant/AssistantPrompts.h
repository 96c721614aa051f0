#pragma once

#include <QString>

#include "assistant/AssistantTask.h"

// What the assistant panel asks Claude for each task: one system prompt for all tasks, the
// task's instruction, the effort and the way the text travels in the user prompt.
namespace AssistantPrompts {

inline constexpr int maxTokens = 16000;

QString system();
// The task's instruction; for `custom`, the user's request trimmed at both ends.
QString instruction(AssistantTask task, const QString& customRequest = QString());
// The instruction, a blank line, then the text inside <text>…</text>.
QString userPrompt(const QString& instruction, const QString& text);
// "medium" for proofreading, which answers in a schema; "low" for the rest.
QString effort(AssistantTask task);

} // namespace AssistantPrompts
