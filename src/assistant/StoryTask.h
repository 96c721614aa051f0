#pragma once

#include <QString>
#include <QUuid>
#include <optional>

// A story assistant job, which is also the identity of its window: the continuity check or
// the chapter synopses of a group, or the card of one character or place sheet (by the
// sheet's run-time id, so a card task means something only in the run that made it).
struct StoryTask {
    enum class Kind { continuity, synopses, card };
    Kind kind = Kind::continuity;
    QString groupPath; // continuity and synopses
    QUuid sheetID;     // card

    static StoryTask continuity(const QString& group) { return {Kind::continuity, group, {}}; }
    static StoryTask synopses(const QString& group) { return {Kind::synopses, group, {}}; }
    static StoryTask card(const QUuid& sheet) { return {Kind::card, {}, sheet}; }

    bool operator==(const StoryTask&) const = default;

    // "c:" or "s:" and the group path, "k:" and the sheet id in upper case.
    QString id() const;
    static std::optional<StoryTask> fromId(const QString& id);
};
