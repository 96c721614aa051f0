#pragma once

#include <QString>

// Texts in the two normalisation forms, for tests of names and texts copied from a Mac.
namespace UnicodeForms {

// Decomposed: "á" as "a" and U+0301, as macOS names files.
inline QString nfd(const QString& text)
{
    return text.normalized(QString::NormalizationForm_D);
}
inline QString nfd(const char* text)
{
    return nfd(QString::fromUtf8(text));
}
// Composed, as typed on Linux.
inline QString nfc(const char* text)
{
    return QString::fromUtf8(text).normalized(QString::NormalizationForm_C);
}

} // namespace UnicodeForms
