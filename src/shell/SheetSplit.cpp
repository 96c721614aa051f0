/*
 * Divides a text into two parts at a position and glues two texts into one. A cut trims both
 * halves, then rebuilds each so that it ends with the footnote definitions it refers to, wherever
 * in the text they stood. A cut that would leave a half empty yields no parts; refusal() supplies
 * the sentence for that case.
 */
#include "shell/SheetSplit.h"

#include <QCoreApplication>
#include <QList>
#include <QRegularExpression>
#include <QStringList>

namespace {

struct Definition {
    QString label;
    QString line;
};

QList<Definition> definitions(const QString& text)
{
    // One line each: a definition never spans a line break.
    static const QRegularExpression definition(QStringLiteral("^\\[\\^([^\\]\\s]+)\\]:.*$"),
                                               QRegularExpression::UseUnicodePropertiesOption |
                                                   QRegularExpression::MultilineOption);
    QList<Definition> found;
    for (auto it = definition.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        found.append({match.captured(1), match.captured(0)});
    }
    return found;
}

// The part without definition lines, followed by the definitions it references.
QString withOwnDefinitions(const QString& part, const QList<Definition>& all)
{
    static const QRegularExpression definitionLine(QStringLiteral("^\\[\\^[^\\]\\s]+\\]:.*(\\n|$)"),
                                                   QRegularExpression::UseUnicodePropertiesOption |
                                                       QRegularExpression::MultilineOption);
    QString text = part;
    // The pattern takes the line break too, so a removed definition leaves no blank line; `$`
    // covers a last line without one.
    text.remove(definitionLine);
    text = text.trimmed();
    QStringList used;
    // Definitions keep their order in the text, not that of the references; one used in both
    // halves is copied into both.
    for (const Definition& definition : all) {
        // The closing bracket belongs to the reference, so "[^1]" never finds "[^10]".
        if (text.contains(QStringLiteral("[^") + definition.label + QLatin1Char(']')))
            used.append(definition.line);
    }
    if (used.isEmpty())
        return text;
    return text + QStringLiteral("\n\n") + used.join(QLatin1Char('\n'));
}

} // namespace

namespace SheetSplit {

Cut cut(const QString& content, qsizetype at)
{
    if (at < 1 || at >= content.size())
        return {};
    QString head = content.left(at).trimmed();
    QString tail = content.mid(at).trimmed();
    // Definitions are collected from the whole text, before it is cut or trimmed.
    const QList<Definition> all = definitions(content);
    if (!all.isEmpty()) {
        head = withOwnDefinitions(head, all);
        tail = withOwnDefinitions(tail, all);
    }
    // Tested only now, because a half can lose everything above: "Text\n\n[^1]: Note" cut at 6 has
    // a tail of one definition, which is removed, so the cut is refused.
    if (head.isEmpty() || tail.isEmpty())
        return {Cut::Kind::Refused, {}, {}};
    return {Cut::Kind::Parts, head, tail};
}

QString refusal()
{
    return QCoreApplication::translate("SheetSplit",
                                       "Kurzor musí být uvnitř textu – před ním i za ním musí něco zůstat.");
}

QString joined(const QString& first, const QString& second)
{
    // Trimming first gives exactly one blank line at the seam: "A\n" and "\nB" become "A\n\nB\n".
    return first.trimmed() + QStringLiteral("\n\n") + second.trimmed() + QLatin1Char('\n');
}

} // namespace SheetSplit
