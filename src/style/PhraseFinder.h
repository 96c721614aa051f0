#pragma once

#include "text/TextRange.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// Finds fixed phrases as whole words in any letter case, with any run of white space where
// the phrase has a space: for each phrase the matches of "(?<![\p{L}])" + the escaped phrase
// with "\s+" for each space + "(?![\p{L}])", case-insensitive. One pass over the text serves
// every phrase, where a pattern per phrase would read the text seventy times.
class PhraseFinder {
public:
    explicit PhraseFinder(const QStringList& phrases);

    // For each phrase in the order given, its matches in order of position.
    QList<QList<TextRange>> find(QStringView text) const;

    // The pattern a phrase stands for (the definition the finder is held to).
    static QString pattern(const QString& phrase);

private:
    bool matchesAt(QStringView text, qsizetype at, const QString& folded, qsizetype* end) const;

    QStringList m_folded;
    QHash<QString, QList<int>> m_byFirstWord; // the folded letters a phrase begins with
};
