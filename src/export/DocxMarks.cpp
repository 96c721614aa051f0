/*
 * Builds the "⟦…⟧" marks and writes text as WordprocessingML runs in which a mark never shares a
 * run with other text. runs cuts the text at the marks and gives each piece to textRun, which cuts
 * again at tabs and line breaks and escapes what lies between.
 */
#include "export/DocxMarks.h"

#include "text/MarkdownHtml.h"

#include <QRegularExpression>

namespace DocxMarks {

namespace {

// Capitals followed by digits and dots, with an optional slash in front: "⟦FN2.3⟧" matches,
// "⟦note⟧" stays ordinary text. A new kind of mark has to fit this form to get its own run.
const QRegularExpression& markPattern()
{
    static const QRegularExpression pattern(QStringLiteral("⟦/?[A-Z]+[0-9.]*⟧"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

bool allowedInXml(char16_t c)
{
    // Surrogate halves pass this test, so characters outside the basic plane keep both their
    // units.
    return c == u'\t' || c == u'\n' || c == u'\r' || (c >= 0x20 && c != 0xFFFE && c != 0xFFFF);
}

QString textRun(const QString& text, const QString& runProperties)
{
    QString xml = QStringLiteral("<w:r>") + runProperties;
    qsizetype from = 0;
    // The loop goes one step past the end so that the last piece is written by the same code:
    // "a\tb" gives the text "a", a tab and the text "b" in one run.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool end = i == text.size();
        const QChar c = end ? QChar() : text[i];
        if (!end && c != QChar(0x2028) && c != u'\n' && c != u'\t')
            continue;
        if (i > from)
            xml += QStringLiteral("<w:t xml:space=\"preserve\">") + escape(text.mid(from, i - from)) +
                   QStringLiteral("</w:t>");
        if (!end)
            xml += c == u'\t' ? QStringLiteral("<w:tab/>") : QStringLiteral("<w:br/>");
        from = i + 1;
    }
    return xml + QStringLiteral("</w:r>");
}

} // namespace

QString footnote(const QString& key)
{
    return QStringLiteral("⟦FN") + key + QStringLiteral("⟧");
}

QString image(int number)
{
    return QStringLiteral("⟦IMG") + QString::number(number) + QStringLiteral("⟧");
}

QString table(int number)
{
    return QStringLiteral("⟦TBL") + QString::number(number) + QStringLiteral("⟧");
}

QString xmlCharacters(const QString& text)
{
    const auto forbidden = [](QChar c) { return !allowedInXml(c.unicode()); };
    if (std::none_of(text.cbegin(), text.cend(), forbidden))
        return text;
    QString kept = text;
    kept.removeIf(forbidden);
    return kept;
}

QString escape(const QString& text)
{
    return TextTools::escapeHtml(xmlCharacters(text));
}

QString runs(const QString& text, const QString& runProperties)
{
    // 0x27E6 is "⟦"; without it there can be no mark, and the search is skipped. Empty text gives
    // no run at all.
    if (!text.contains(QChar(0x27E6)))
        return text.isEmpty() ? QString() : textRun(text, runProperties);
    QString xml;
    qsizetype from = 0;
    QRegularExpressionMatchIterator it = markPattern().globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        if (m.capturedStart() > from)
            xml += textRun(text.mid(from, m.capturedStart() - from), runProperties);
        xml += textRun(m.captured(), runProperties);
        from = m.capturedEnd();
    }
    if (from < text.size())
        xml += textRun(text.mid(from), runProperties);
    return xml;
}

} // namespace DocxMarks
