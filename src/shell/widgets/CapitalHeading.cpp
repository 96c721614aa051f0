#include "shell/widgets/CapitalHeading.h"

#include <QFontMetrics>
#include <QLabel>

#include <algorithm>

namespace CapitalHeading {

void keepAccents(QLabel* label)
{
    const QFontMetrics metrics(label->font());
    // The tallest accented capitals of the three languages, and a ring and a caron.
    const int inkTop = -metrics.tightBoundingRect(QStringLiteral("ÁÉÍÓÚÝŠČŘŽŤĎŇĽĹŔÔŮÄ")).top();
    const int above = std::max(0, inkTop - metrics.ascent()) + 1;
    QMargins margins = label->contentsMargins();
    margins.setTop(std::max(margins.top(), above));
    label->setContentsMargins(margins);
}

} // namespace CapitalHeading
