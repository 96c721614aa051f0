/*
 * Turns word counts, goals and dates into the fractions, heights, colours and texts of the widget.
 * Nothing is kept between calls except constants built on first use. The result of weekTop is the
 * scale that barHeight expects as its top, and both label functions go through pick, which chooses
 * a language first and a plural form second.
 */
#include "WidgetFigures.h"

#include <QLocale>

namespace WidgetFigures {

namespace {

enum class Form { one, few, many };

Form form(qint64 count)
{
    if (count == 1)
        return Form::one;
    // Zero and counts such as 22 take the last form: "0 slov", "22 slov".
    return count >= 2 && count <= 4 ? Form::few : Form::many;
}

// The forms for one, two to four, and any other count.
QString pick(qint64 count, const QString& language, const char* const (&en)[3], const char* const (&sk)[3],
             const char* const (&cs)[3])
{
    const auto& forms = language.startsWith(QLatin1String("en"))   ? en
                        : language.startsWith(QLatin1String("sk")) ? sk
                                                                   : cs;
    // The enum value is the array index, so the order in Form must match the order of the words in
    // each list.
    return QString::fromUtf8(forms[int(form(count))]);
}

} // namespace

QColor accent()
{
    static const QColor colour = QColor::fromRgbF(0.89f, 0.49f, 0.38f, 1.0f);
    return colour;
}

QColor green()
{
    static const QColor colour(52, 199, 89);
    return colour;
}

double ringFraction(qint64 words, std::optional<qint64> goal)
{
    if (!goal)
        return words > 0 ? 1.0 : 0.0;
    // 250 words of 500 give 0.5 and 900 give 1.0; the inner maximum prevents division by zero.
    return std::min(double(words) / double(std::max<qint64>(*goal, 1)), 1.0);
}

QColor ringColor(qint64 words, std::optional<qint64> goal)
{
    // Without a goal the ring can be full and still keeps the accent.
    return goal && ringFraction(words, goal) >= 1.0 ? green() : accent();
}

qint64 weekTop(const QList<WritingSnapshot::Day>& week, std::optional<qint64> goal)
{
    qint64 top = std::max<qint64>(goal.value_or(1), 1);
    for (const WritingSnapshot::Day& day : week)
        top = std::max(top, day.words);
    return top;
}

double barHeight(qint64 words, qint64 top, double areaHeight)
{
    constexpr double least = 3.0;
    if (words <= 0 || top <= 0)
        return least;
    // In an area 60 high with a top of 900, 420 words give 28, while 10 words give 0.67 and are
    // raised to 3.
    return std::max(double(words) * areaHeight / double(top), least);
}

QColor barColor(qint64 words, std::optional<qint64> goal, bool today)
{
    if (goal && words >= *goal)
        return green();
    QColor colour = accent();
    colour.setAlphaF(today ? 1.0f : 0.65f);
    return colour;
}

double barOpacity(qint64 words)
{
    return words > 0 ? 1.0 : 0.25;
}

QString dayName(const QDate& day)
{
    static const char* const names[] = {"Ne", "Po", "Út", "St", "Čt", "Pá", "So"};
    // Qt numbers Monday 1 to Sunday 7, so the remainder moves Sunday to index 0.
    return QString::fromUtf8(names[day.dayOfWeek() % 7]);
}

QString num(qint64 number)
{
    static const QLocale czech(QLocale::Czech, QLocale::CzechRepublic);
    return czech.toString(number);
}

QString wordsLabel(qint64 count, const QString& language)
{
    return pick(count, language, {"word", "words", "words"}, {"slovo", "slová", "slov"},
                {"slovo", "slova", "slov"});
}

QString daysLabel(qint64 count, const QString& language)
{
    return pick(count, language, {"day", "days", "days"}, {"deň", "dni", "dní"}, {"den", "dny", "dní"});
}

} // namespace WidgetFigures
