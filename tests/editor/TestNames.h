#pragma once

#include <QString>
#include <string>

// A parameterised case's name that says what the case is ("3_see_Kap", "1_cs_Prijel_domuu")
// instead of GoogleTest's bytes of the parameter. Accents are dropped and every other
// character outside [A-Za-z0-9] becomes "_"; the case's index keeps names unique.
inline std::string readableTestName(size_t index, const QString& description)
{
    QString name;
    bool gap = true;
    for (const QChar c : description.normalized(QString::NormalizationForm_D)) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        if (c.unicode() < 128 && c.isLetterOrNumber()) {
            name += c;
            gap = false;
        } else if (!gap) {
            name += u'_';
            gap = true;
        }
    }
    while (name.endsWith(u'_'))
        name.chop(1);
    if (name.size() > 60)
        name.truncate(60);
    return std::to_string(index) + (name.isEmpty() ? std::string() : "_" + name.toStdString());
}
