#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUuid>
#include <optional>

#include "text/TextRange.h"

// One proofreading correction located in a sheet, and the answer format that asks Claude for
// corrections: a JSON object {"suggestions": [{"original", "replacement", "reason"}, …]}
// whose originals are quoted from the sent text and found in it again here.
struct Suggestion {
    QUuid id;            // identity in lists; new for every parsed suggestion
    QString original;    // the erroneous passage as Claude quoted it
    QString replacement; // the corrected passage
    QString reason;      // a short Czech explanation, empty when Claude gave none
    TextRange range;     // where `original` stands, in the coordinates of the whole sheet

    bool operator==(const Suggestion&) const = default;

    // The JSON schema of the answer, sent with every proofreading request.
    static const QJsonObject& schema();

    // The suggestions of an answer, located in `text` (the sent text, which starts at `offset`
    // in the sheet), sorted by position. Never fails: an answer that is not of the schema's
    // shape gives nothing, and an element that cannot be placed is dropped.
    //
    // Each original is looked for after the previous placed one, then from the start of the
    // text, comparing under canonical equivalence (a decomposed accent matches a composed one)
    // and only at whole characters. Of two corrections that touch the same characters only
    // the first listed survives.
    static QList<Suggestion> parse(const QString& answer, const QString& text, int offset);
    // The same, telling an answer that is not of the schema's shape (cut short, stopped,
    // wrapped in a code fence) apart from one that lists no corrections: none for the former.
    static std::optional<QList<Suggestion>> read(const QString& answer, const QString& text, int offset);
};
