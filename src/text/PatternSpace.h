#pragma once

#include <QChar>

namespace TextTools {

// White space as the patterns' "\s" reads it: tab to carriage return and the separators.
inline bool isPatternSpace(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return u == ' ' || (u >= '\t' && u <= '\r');
    const QChar::Category category = c.category();
    return category == QChar::Separator_Space || category == QChar::Separator_Line ||
           category == QChar::Separator_Paragraph;
}

} // namespace TextTools
