#pragma once

#include <QChar>
#include <QStringView>

// Code points of UTF-16 text. A lone surrogate stands for itself, as the patterns read it, so
// no text can make these step outside it or skip a unit.
namespace TextTools {

// The code point that starts at `i`.
inline char32_t codePointAt(QStringView text, qsizetype i)
{
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
        return QChar::surrogateToUcs4(c, text[i + 1]);
    return c.unicode();
}

// The code point that ends right before `i` (i > 0).
inline char32_t codePointBefore(QStringView text, qsizetype i)
{
    const QChar c = text[i - 1];
    if (c.isLowSurrogate() && i >= 2 && text[i - 2].isHighSurrogate())
        return QChar::surrogateToUcs4(text[i - 2], c);
    return c.unicode();
}

// The number of code units a code point takes.
inline qsizetype codePointWidth(char32_t codePoint)
{
    return codePoint > 0xFFFF ? 2 : 1;
}

} // namespace TextTools
