#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <optional>

#include "text/TextRange.h"

// What the story assistant says to the model about a whole book, and what it reads back: the
// book as context (chapters and the character and place cards), excerpts that mention one
// character or place, the prompts and answer schemas of the three jobs, the parsers of the
// answers, finding a quoted passage in a chapter, and a card draft as Markdown. Pure
// functions; no state, no files.
namespace StoryCheck {

struct Chapter {
    QString title;
    QString text; // the sheet's whole Markdown
};

struct Card {
    QString name;
    QString kind; // "postava" or "misto"
    QStringList aliases;
    QString text;
};

// One continuity finding.
struct Issue {
    QUuid id = QUuid::createUuid(); // list identity only; never written
    QString category;
    QString chapter;
    QString quote;
    QString problem;
    QString otherChapter;
    QString otherQuote;
    QString suggestion;

    bool operator==(const Issue&) const = default;
    QString categoryLabel() const;
    QJsonObject toJson() const;
    // Members that are missing or not text take "fakta" (category) or the empty text.
    static Issue fromJson(const QJsonObject& object);
};

struct Synopsis {
    QString chapter;
    QString synopsis;
    bool operator==(const Synopsis&) const = default;
};

struct CardDraft {
    QString summary;
    QString appearance;
    QString traits;
    QStringList relationships;
    QStringList facts;
    QStringList contradictions;
    bool operator==(const CardDraft&) const = default;
    QString markdown(const QString& kind) const;
};

// The book for the continuity check and the synopses: chapters without front matter and
// comments, then the cards (when there are any).
QString bookContext(const QList<Chapter>& chapters, const QList<Card>& cards);
// At most `limit` paragraphs that mention the name or an alias, each once, in book order;
// empty when the name gives no pattern.
QString mentions(const QString& name, const QStringList& aliases, const QList<Chapter>& chapters, int limit);
inline constexpr int mentionLimit = 120;

QString systemPrompt();
QString continuityPrompt();
QString synopsisPrompt();
QString cardPrompt(const QString& name, const QString& kind);

const QJsonObject& continuitySchema();
const QJsonObject& synopsisSchema();
const QJsonObject& cardSchema();

// The findings with a problem, in the answer's order; none when the answer is not the
// schema's JSON (cut short, fenced, prose), which must not be taken for "no findings".
std::optional<QList<Issue>> parseIssues(const QString& answer);
// Empty when any element is not of the schema's shape.
QList<Synopsis> parseSynopses(const QString& answer);
std::optional<CardDraft> parseCard(const QString& answer);

// Where a quote stands in a text: literally, then ignoring case and diacritics, then word by
// word across any punctuation and line breaks, then (for six words or more) by its first five
// words. None for a quote of fewer than three characters.
std::optional<TextRange> locate(const QString& quote, const QString& text);

// The form in which a chapter named by the model is compared with sheet titles.
QString titleKey(const QString& title);

} // namespace StoryCheck
