#pragma once

#include "style/Readability.h"
#include "style/StyleRule.h"

#include <QFuture>
#include <QList>
#include <QSet>
#include <QString>
#include <QUuid>

class LibraryStore;

// The analysis of a whole group, chapter by chapter: words, sentence length, LIX, dialogue
// and the number of proofing and style findings, with the group's totals. The library is read
// on the main thread only, into value copies of each chapter; the checks run on a worker, one
// chapter after another, and stop between two chapters once the caller cancels. The group
// analysis window shows what this computes.
namespace GroupAnalysis {

// What crosses to the worker: nothing of the library but these copies.
struct Chapter {
    QUuid id; // the sheet's run-time id
    QString title;
    QString content;
};

struct Row {
    QUuid id;
    QString title;
    Readability read;
    qint64 proofing = 0; // missing commas and grammar
    qint64 style = 0;    // every other finding
};

// The group's chapters in book order, sub-groups' after the group's own: every sheet that is
// neither locked shut, in the trash nor a character or place card. Main thread.
QList<Chapter> chapters(const LibraryStore& library, const QString& groupPath);

// The rules every chapter is checked with, whatever the user has switched on: comma, grammar,
// filler, officialese and anglicism.
QSet<StyleRule> rules();

Row analyze(const Chapter& chapter);

// The rows of the chapters, in order, computed on the thread pool. Progress goes from 0 to
// the number of chapters. A cancelled run stops before its next chapter and gives no result.
QFuture<QList<Row>> run(const QList<Chapter>& chapters);

// The group's counts: the sums of the rows' words, sentences, long words, dialogue lines and
// paragraphs.
Readability totals(const QList<Row>& rows);

// A Readability as the window shows it.
struct Figures {
    qint64 lix = 0;             // rounded half away from zero; 0 without words
    QString averageSentence;    // one decimal in the interface locale; "0,0" without sentences
    qint64 dialogPercent = 0;   // rounded half away from zero; may exceed 100
    bool longSentences = false; // there are sentences and they average more than 22 words
    bool hardToRead = false;    // there are words and the unrounded index is 55 or more
    QString band;
};
Figures figures(const Readability& read);

// The header's two lines for the totals: "LIX 42 · snadné" and "1 200 slov · věta 12,0 slov ·
// dialogy 30 %".
QString totalIndex(const Readability& totals);
QString totalSummary(const Readability& totals);
// A count in the proofing or style column: the number, or "—" for none.
QString countText(qint64 count);
// "30 %".
QString percentText(qint64 percent);

} // namespace GroupAnalysis
