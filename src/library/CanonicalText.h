#pragma once

#include <QString>

// Texts, titles and file names of the library compare under Unicode canonical equivalence:
// names synced from macOS arrive decomposed, and a decomposed accent equals the composed one.
namespace CanonicalText {

inline QString nfc(const QString& text)
{
    return text.normalized(QString::NormalizationForm_C);
}

inline bool sameText(const QString& a, const QString& b)
{
    return a == b || nfc(a) == nfc(b);
}

} // namespace CanonicalText
