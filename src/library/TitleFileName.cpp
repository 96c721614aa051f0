/*
 * Decides whether a sheet file needs a new base name for its title. Both names are brought to NFC
 * first, then the name made from the title takes over the current numeric prefix, and the result
 * is checked against the current base again, also with a collision number after it.
 */
#include "library/TitleFileName.h"

#include "library/CanonicalText.h"
#include "text/TextTools.h"

#include <QRegularExpression>

namespace TitleFileName {

namespace {

// An optional sign and ASCII digits, as a standard integer parser reads a whole text.
bool isInteger(QStringView text)
{
    static const QRegularExpression integer(QStringLiteral(R"(^[+-]?[0-9]+$)"));
    return integer.match(text.toString()).hasMatch();
}

} // namespace

std::optional<QString> renamedBase(const QString& title, const QString& currentBase)
{
    const QString name = CanonicalText::nfc(TextTools::safeFilename(title));
    const QString base = CanonicalText::nfc(currentBase);
    if (name == base)
        return std::nullopt;

    static const QRegularExpression numericPrefix(QStringLiteral(R"(^\d{1,4}[ ._-]+)"),
                                                  QRegularExpression::UseUnicodePropertiesOption);
    QString target = name;
    // Title "Úvod" with base "01 Start" gives "01 Úvod"; a title that itself begins with "01 "
    // does not get the prefix twice.
    if (const QRegularExpressionMatch m = numericPrefix.match(base); m.hasMatch()) {
        const QString prefix = m.captured(0);
        if (!name.startsWith(prefix)) {
            target = prefix + name;
            if (target == base)
                return std::nullopt;
        }
    }

    // For the title "Úvod" the base "Úvod 2" stays, as "2" is all that follows "Úvod ".
    const QString numbered = target + QLatin1Char(' ');
    if (base.startsWith(numbered) && isInteger(QStringView(base).mid(numbered.size())))
        return std::nullopt;
    return target;
}

} // namespace TitleFileName
