#pragma once

#include <QString>
#include <array>
#include <optional>

// The Claude models the user chooses between. The raw value is the model id sent to the API
// and the value of the setting `assistantModel`.
enum class AssistantModel { opus, sonnet, haiku };

inline constexpr std::array<AssistantModel, 3> allAssistantModels = {
    AssistantModel::opus, AssistantModel::sonnet, AssistantModel::haiku};

QString rawValue(AssistantModel model);
// Exactly the three model ids; anything else gives nothing.
std::optional<AssistantModel> assistantModelFromRaw(const QString& raw);
// The picker's text for the model, translated.
QString label(AssistantModel model);
// Opus and Sonnet may be answered by the service's fallback model; Haiku has none.
bool hasServerFallback(AssistantModel model);

// The model every assistant job uses: the setting `assistantModel`, Opus when it holds
// anything that is not a model id.
AssistantModel chosenAssistantModel();
