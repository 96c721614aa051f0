#pragma once

#include <QString>

// The noun that agrees with a count in the interface language ("cs", "sk" or "en"): Czech
// and Slovak have a form for 1, for 2 to 4 and for the rest; English for 1 and the rest.
struct CountForms {
    const char* one;
    const char* few;
    const char* czechMany;
    const char* slovakMany;
    const char* englishOne;
    const char* englishMany;
};

inline QString countWord(qint64 count, const QString& language, const CountForms& forms)
{
    if (language == QLatin1String("en"))
        return QString::fromUtf8(count == 1 ? forms.englishOne : forms.englishMany);
    if (count == 1)
        return QString::fromUtf8(forms.one);
    if (count >= 2 && count <= 4)
        return QString::fromUtf8(forms.few);
    return QString::fromUtf8(language == QLatin1String("sk") ? forms.slovakMany : forms.czechMany);
}
