#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <optional>

// How hard a sheet's text is to read: the counts behind the LIX index (words, sentences,
// words of seven or more characters) and what the style panel's card and the group analysis
// show beside it. A pure function of the text, safe on any thread: the panel computes it on a
// worker, the group analysis for every chapter in its background job.
//
// Only prose lines are read: headings, table rows and fence lines are skipped, front matter
// and inline comments removed first. Every analysed line counts as one paragraph and as at
// least one sentence.
struct Readability {
    qint64 words = 0;
    qint64 sentences = 0;
    qint64 longWords = 0;
    qint64 dialogLines = 0;
    qint64 paragraphs = 0;
    qint64 weakVerbs = 0;

    struct TopWord {
        QString word;
        qint64 count = 0;
        bool operator==(const TopWord&) const = default;
    };
    // Content words of four or more letters seen three times or more, at most 8, the most
    // frequent first and equal counts by code point.
    QList<TopWord> topWords;

    // Only the four counts behind the index take part.
    bool operator==(const Readability& other) const
    {
        return words == other.words && sentences == other.sentences && longWords == other.longWords &&
               dialogLines == other.dialogLines;
    }

    static Readability analyze(const QString& markdown);

    // The lower-case forms of dělat, mít, dát, dostat and jít that count as weak verbs.
    static const QSet<QString>& weak();

    // long words × 100 ÷ words + words ÷ sentences (the second term 0 without sentences);
    // none without words.
    std::optional<double> lix() const;
    // The index where the views show one: 0 without words.
    double lixOrZero() const { return lix().value_or(0.0); }
    // The band of the index, translated: "velmi snadné" (also without words) below 35, then
    // "snadné", "středně náročné", "náročné" in steps of 10, "velmi náročné" from 65.
    QString level() const;
    // words ÷ sentences, 0 without sentences.
    double averageSentence() const;
    // dialogue lines ÷ paragraphs, 0 without paragraphs.
    double dialogShare() const;
};
