/*
 * Builds up a text together with the runs that carry its formatting. Each addition records or
 * extends a run before adding the characters, because a new run starts at the text's length so
 * far. Notes are kept apart as texts of their own, and a reference stands in the main text as one
 * placeholder character. The static helpers turn document values into sizes, list formats and link
 * targets that the Markdown conversion understands.
 */
#include "import/AttributedText.h"

#include <QRegularExpression>

void AttributedText::append(const QString& text, const TextAttributes& attributes)
{
    if (text.isEmpty())
        return;
    // Adding "ab" and then "c" with equal attributes leaves one run of length 3.
    if (!m_runs.isEmpty() && m_runs.last().attributes == attributes)
        m_runs.last().length += text.size();
    else
        m_runs.append({m_text.size(), text.size(), attributes});
    m_text += text;
}

int AttributedText::appendNote(const AttributedText& note, const TextAttributes& attributes)
{
    m_notes.push_back(note);
    // What a note may have left out counts for the document.
    for (auto it = note.omitted().cbegin(); it != note.omitted().cend(); ++it)
        m_omitted[it.key()] += it.value();
    appendNoteReference(int(m_notes.size()), attributes);
    return int(m_notes.size());
}

void AttributedText::appendNoteReference(int number, const TextAttributes& attributes)
{
    TextAttributes reference = attributes;
    reference.note = number;
    reference.link.reset();
    reference.attachment = false;
    // Each reference a run of its own, even beside another to the same note.
    m_runs.append({m_text.size(), 1, reference});
    m_text += QChar::ObjectReplacementCharacter;
}

void AttributedText::appendParagraphBreak()
{
    // A note reference's run is not stretched beyond its placeholder, so a break after it, or at
    // the very start, goes in with default attributes.
    if (m_runs.isEmpty() || m_runs.last().attributes.note) {
        append(QStringLiteral("\n"), {});
        return;
    }
    m_runs.last().length += 1;
    m_text += u'\n';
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
    // Upper and lower case styles end up alike, and an unknown kind becomes a bullet. A lone "i"
    // counts as roman, not as a letter.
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
    // The \l switch names a place inside the document, so such a field gives no target.
    if (!match.hasMatch() || !match.captured(1).isEmpty())
        return std::nullopt;
    // A quoted target may contain spaces; an unquoted one ends at the first white space.
    const QString target = match.captured(2).isEmpty() ? match.captured(3) : match.captured(2);
    return target.isEmpty() ? std::nullopt : std::optional<QString>(target);
}
