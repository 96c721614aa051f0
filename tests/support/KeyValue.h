#pragma once

#include <QRegularExpression>
#include <QString>

// The value of "Key=value" in a desktop-style file (desktop entry, D-Bus service, search
// provider); empty when the key is missing.
inline QString keyValue(const QString& text, const QString& key)
{
    const QRegularExpression line(
        QStringLiteral("^") + QRegularExpression::escape(key) + QStringLiteral("=(.*)$"),
        QRegularExpression::MultilineOption | QRegularExpression::UseUnicodePropertiesOption);
    return line.match(text).captured(1);
}
