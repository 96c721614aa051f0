#pragma once

#include <QRegularExpression>
#include <QString>

// Reads the tags of produced HTML as a browser would and names the first one that could run a
// script: an event-handler attribute, anything in a tag that is not a quoted attribute, or a
// link or image address with a script scheme. Empty when the HTML is safe. The renderer's test
// and its fuzz target share it, and it decodes on its own rather than trusting the renderer's.
namespace LiveScriptCheck {

inline QString decodedReferences(QString value)
{
    static const QRegularExpression reference(QStringLiteral("&(#[xX][0-9a-fA-F]+|#[0-9]+|[a-zA-Z]+);?"));
    for (int round = 0; round < 4; ++round) {
        QString out;
        qsizetype last = 0;
        for (auto it = reference.globalMatch(value); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const QString name = m.captured(1);
            QString replacement = m.captured();
            bool ok = false;
            uint code = 0;
            if (name.startsWith(QLatin1String("#x"), Qt::CaseInsensitive))
                code = name.mid(2).toUInt(&ok, 16);
            else if (name.startsWith(QLatin1Char('#')))
                code = name.mid(1).toUInt(&ok, 10);
            if (ok && code > 0 && code <= 0x10FFFF) {
                const char32_t c = code;
                replacement = QString::fromUcs4(&c, 1);
            } else {
                const QString lower = name.toLower();
                if (lower == QLatin1String("colon"))
                    replacement = QStringLiteral(":");
                else if (lower == QLatin1String("tab"))
                    replacement = QStringLiteral("\t");
                else if (lower == QLatin1String("newline"))
                    replacement = QStringLiteral("\n");
                else if (lower == QLatin1String("amp"))
                    replacement = QStringLiteral("&");
                else if (lower == QLatin1String("quot"))
                    replacement = QStringLiteral("\"");
                else if (lower == QLatin1String("lt"))
                    replacement = QStringLiteral("<");
                else if (lower == QLatin1String("gt"))
                    replacement = QStringLiteral(">");
            }
            out += QStringView(value).mid(last, m.capturedStart() - last);
            out += replacement;
            last = m.capturedEnd();
        }
        out += QStringView(value).mid(last);
        if (out == value)
            break;
        value = out;
    }
    return value;
}

inline bool isScriptAddress(const QString& value, bool image)
{
    QString squeezed;
    for (QChar c : decodedReferences(value)) {
        if (c.unicode() <= 0x20 || c.unicode() == 0x7F || c.isSpace() ||
            c.category() == QChar::Other_Format || c.category() == QChar::Other_Control)
            continue;
        squeezed += c.toLower();
    }
    if (squeezed.startsWith(QLatin1String("javascript:")) || squeezed.startsWith(QLatin1String("vbscript:")))
        return true;
    return squeezed.startsWith(QLatin1String("data:")) &&
           !(image && squeezed.startsWith(QLatin1String("data:image/")));
}

inline QString firstLiveScript(const QString& html)
{
    static const QRegularExpression tag(QStringLiteral("<([a-zA-Z][a-zA-Z0-9]*)([^>]*)>"));
    static const QRegularExpression attribute(QStringLiteral("\\s+([^\\s=\"'<>/]+)=\"([^\"]*)\""));
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch t = it.next();
        const QString name = t.captured(1).toLower();
        const QString rest = t.captured(2);
        if (name == QLatin1String("script") || name == QLatin1String("iframe") ||
            name == QLatin1String("object"))
            return t.captured();
        qsizetype consumed = 0;
        auto match = attribute.match(rest, 0, QRegularExpression::NormalMatch,
                                     QRegularExpression::AnchorAtOffsetMatchOption);
        while (match.hasMatch()) {
            const QString key = match.captured(1).toLower();
            if (key.startsWith(QLatin1String("on")))
                return t.captured();
            if ((key == QLatin1String("href") || key == QLatin1String("src")) &&
                isScriptAddress(match.captured(2), name == QLatin1String("img")))
                return t.captured();
            consumed = match.capturedEnd();
            match = attribute.match(rest, consumed, QRegularExpression::NormalMatch,
                                    QRegularExpression::AnchorAtOffsetMatchOption);
        }
        // Whatever is left must be nothing: an unquoted or stray attribute means a value broke
        // out.
        if (!QStringView(rest).mid(consumed).trimmed().isEmpty())
            return t.captured();
    }
    return QString();
}

} // namespace LiveScriptCheck
