/*
 * Counts the words of a text and derives a title from its first line with content, keeping no
 * state beyond the compiled patterns.
 */
#pragma once

#include <QRegularExpression>
#include <QString>

// Minimal word count and title used until the shared text toolkit is available.
namespace TextStandIn {

inline qint64 wordCount(const QString& text)
{
    // A run of word characters is one word: "don't" counts as two, "a_b" as one.
    static const QRegularExpression word(QStringLiteral("[\\w\\d]+"),
                                         QRegularExpression::UseUnicodePropertiesOption);
    qint64 count = 0;
    for (auto it = word.globalMatch(text); it.hasNext(); it.next())
        ++count;
    return count;
}

inline QString title(const QString& text)
{
    static const QRegularExpression marks(QStringLiteral("^[#>*\\-+\\s]+"),
                                          QRegularExpression::UseUnicodePropertiesOption);
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        QString trimmed = line.trimmed();
        // "## - Ahoj" gives "Ahoj"; a line of marks alone, such as "---", becomes empty and is
        // passed over.
        trimmed.remove(marks);
        if (!trimmed.isEmpty())
            return trimmed;
    }
    return QStringLiteral("Bez názvu");
}

} // namespace TextStandIn
