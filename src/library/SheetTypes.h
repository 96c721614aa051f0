#pragma once

#include <QString>
#include <array>
#include <optional>

// Small value types shared by the library model, the metadata file and the views. Each is
// stored in the metadata file as its raw value; reading accepts exactly those strings.

enum class GoalKind { words, chars };

enum class SheetStatus { idea, draft, revision, editing, done };

enum class EntityKind { character, place };

inline constexpr std::array<GoalKind, 2> allGoalKinds = {GoalKind::words, GoalKind::chars};
inline constexpr std::array<SheetStatus, 5> allSheetStatuses = {
    SheetStatus::idea, SheetStatus::draft, SheetStatus::revision, SheetStatus::editing, SheetStatus::done};
inline constexpr std::array<EntityKind, 2> allEntityKinds = {EntityKind::character, EntityKind::place};

QString rawValue(GoalKind kind);
QString rawValue(SheetStatus status);
QString rawValue(EntityKind kind);

// Exactly the stored values, case-sensitive; anything else gives nothing.
std::optional<GoalKind> goalKindFromRaw(const QString& raw);
std::optional<SheetStatus> sheetStatusFromRaw(const QString& raw);
std::optional<EntityKind> entityKindFromRaw(const QString& raw);

// Display texts, translated with the Czech text as the key.
QString label(SheetStatus status);
QString label(EntityKind kind);
QString plural(EntityKind kind);
