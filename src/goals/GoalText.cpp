/*
 * Formats dates in the order the interface locale prescribes and reads whole numbers out of freely
 * typed text.
 */
#include "goals/GoalText.h"

#include "text/TextTools.h"

#include <QLocale>
#include <QRegularExpression>

namespace GoalText {

namespace {

// Qt's long style names the weekday, which these dates leave out.
QString longFormat(const QLocale& locale)
{
    // The separators after the weekday go with it: "dddd, MMMM d, yyyy" becomes "MMMM d, yyyy".
    static const QRegularExpression weekday(QStringLiteral("d{4}[,\\s]*"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    QString format = locale.dateFormat(QLocale::LongFormat);
    format.remove(weekday);
    return format.trimmed();
}

} // namespace

QString longDate(const QDate& date)
{
    const QLocale locale = TextTools::uiLocale();
    return locale.toString(date, longFormat(locale));
}

QString abbreviatedDate(const QDate& date)
{
    const QLocale locale = TextTools::uiLocale();
    return locale.toString(date, longFormat(locale).replace(QStringLiteral("MMMM"), QStringLiteral("MMM")));
}

std::optional<qint64> typedNumber(const QString& text)
{
    QString digits;
    for (const QChar c : text) {
        // Digits of other scripts become ASCII digits. A minus sign is dropped like other text, so
        // "-5" reads 5.
        if (c.isNumber() && c.digitValue() >= 0)
            digits.append(QChar(u'0' + c.digitValue()));
    }
    if (digits.isEmpty())
        return std::nullopt;
    // The conversion fails above the largest qint64, for example for twenty nines.
    bool ok = false;
    const qint64 value = digits.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

} // namespace GoalText
