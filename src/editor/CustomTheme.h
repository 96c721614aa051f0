#pragma once

#include "editor/ThemeColor.h"

#include <QColor>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

// A theme the user made: five colours as "#RRGGBB" text and whether it is dark. The list of
// them lives in the setting "customThemes" as a compact JSON array; one theme alone is a
// theme file with the same eight keys.
struct CustomTheme {
    QString id; // "vlastni-" and a UUID
    QString name;
    QString background;
    QString text;
    QString secondary;
    QString markup;
    QString accent;
    bool dark = false;

    bool operator==(const CustomTheme&) const = default;

    // Missing keys, a null or a value of the wrong type give nothing; further keys are ignored.
    static std::optional<CustomTheme> fromJson(const QJsonObject& object);
    QJsonObject toJson() const;
    // A theme file: pretty-printed, keys sorted by name.
    QByteArray toFileData() const;
    static std::optional<CustomTheme> fromFileData(const QByteArray& data);

    // The stored list, read once per process and then kept in memory.
    static QList<CustomTheme> all();
    // Makes `themes` the list and stores it at once.
    static void save(const QList<CustomTheme>& themes);
    // Forgets the in-memory list, so the next all() reads the setting again (a new settings
    // file in tests).
    static void reload();

    // Reads "#RRGGBB", "RGB", "#AARRGGBB" and the like; anything unreadable is mid grey.
    static QColor color(const QString& text);
    // "#RRGGBB" in upper case; opacity is dropped.
    static QString hex(const QColor& color);

    // A new theme with the colours of the theme `id` as drawn under its own appearance, or,
    // for a theme that follows the system, under `system`. Not added to the list.
    static CustomTheme copy(const QString& id, const QString& name, Appearance system);
    static CustomTheme copy(const QString& id, const QString& name);

    static QString newId();
};
