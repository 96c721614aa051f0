#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "text/TextRange.h"

// A leading block of "key: value" lines between two "---" fences, as static-site generators
// write it.
class FrontMatter {
public:
    struct Entry {
        QString key; // lowercased
        QString value;
        bool operator==(const Entry&) const = default;
    };

    // In file order; a key may occur more than once. Lists are held as "[a, b]".
    QList<Entry> entries;
    // The whole block, through the line break after the closing fence.
    TextRange range;

    static std::optional<FrontMatter> parse(const QString& text);
    // The last value of the key with one pair of surrounding quotes removed; an empty value
    // reads as none.
    std::optional<QString> string(const QString& key) const;
    // The items of the last value of the key, from "[a, b]" or "a, b".
    QStringList list(const QString& key) const;

    // The text after the block, or the whole text when there is none.
    static QString body(const QString& text);
    // A block from pairs, values written exactly as passed.
    static QString render(const QList<Entry>& pairs);
    // The block the editor puts at the top of a new sheet.
    static QString makeTemplate(const QString& title, const QStringList& tags, const QDateTime& date);
    // An ASCII URL slug: "Příliš žluťoučký kůň!" → "prilis-zlutoucky-kun".
    static QString slugify(const QString& text);
};
