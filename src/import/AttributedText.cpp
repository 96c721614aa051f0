#include "import/AttributedText.h"

#include <QRegularExpression>

void AttributedText::append(const QString& text, const TextAttributes& attributes)
{
    if (text.isEmpty())
        return;
    if (!m_runs.isEmpty() && m_runs.last().attributes == attributes)
        m_runs.last().length += text.size();
    else
        m_runs.append({m_text.size(), text.size(), attributes});
    m_text += text;
}

double AttributedText::headingSize(int level, double bodySize)
{
    // The conversion's thresholds are 1.5, 1.25 and 1.15 times the body; these sit inside them.
    if (level <= 1)
        return bodySize * 2;
    if (level == 2)
        return bodySize * 1.4;
    return bodySize * 1.2;
}

QString AttributedText::markerFormat(const QString& kind)
{
    const QString lower = kind.toLower();
    if (lower.contains(QLatin1String("roman")) || lower == QLatin1String("i"))
        return QStringLiteral("{lower-roman}");
    if (lower.contains(QLatin1String("letter")) || lower.contains(QLatin1String("alpha")) ||
        lower == QLatin1String("a"))
        return QStringLiteral("{lower-alpha}");
    if (lower.contains(QLatin1String("decimal")) || lower == QLatin1String("1") ||
        lower.contains(QLatin1String("number")))
        return QStringLiteral("{decimal}");
    return QStringLiteral("{disc}");
}

std::optional<QString> AttributedText::hyperlinkFieldTarget(const QString& instruction)
{
    static const QRegularExpression hyperlink(
        QStringLiteral("^\\s*HYPERLINK\\s+(\\\\l\\s+)?(?:\"([^\"]*)\"|(\\S+))"),
        QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch match = hyperlink.match(instruction);
    if (!match.hasMatch() || !match.captured(1).isEmpty())
        return std::nullopt;
    const QString target = match.captured(2).isEmpty() ? match.captured(3) : match.captured(2);
    return target.isEmpty() ? std::nullopt : std::optional<QString>(target);
}
