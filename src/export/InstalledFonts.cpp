/*
 * Reduces a list of font names in style-sheet form to one concrete family. family() tries the
 * names in order and stops at the first generic keyword or installed font; resolved() finds the
 * lists in a style sheet and puts each through family().
 */
#include "export/InstalledFonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>

namespace InstalledFonts {

namespace {

std::optional<QFont::StyleHint> genericKind(const QString& name)
{
    const QString lower = name.toLower();
    if (lower == QLatin1String("serif"))
        return QFont::Serif;
    if (lower == QLatin1String("sans-serif") || lower == QLatin1String("-apple-system") ||
        lower == QLatin1String("system-ui"))
        return QFont::SansSerif;
    if (lower == QLatin1String("monospace"))
        return QFont::Monospace;
    return std::nullopt;
}

// fontconfig's family for the kind, as Qt asks it ("serif", "sans-serif", "monospace").
QString familyOfKind(QFont::StyleHint kind)
{
    const QString generic = kind == QFont::Serif       ? QStringLiteral("serif")
                            : kind == QFont::Monospace ? QStringLiteral("monospace")
                                                       : QStringLiteral("sans-serif");
    QFont font(generic);
    font.setStyleHint(kind);
    // QFontInfo reports the font that was matched, where QFont::family() would only repeat the
    // generic name.
    return QFontInfo(font).family();
}

bool isInstalled(const QString& family)
{
    // Read once and kept, so a font registered after the first call is not found.
    static const QStringList installed = QFontDatabase::families();
    return installed.contains(family, Qt::CaseInsensitive);
}

QString unquoted(QString name)
{
    name = name.trimmed();
    // The length test keeps a lone quote mark from counting as both ends.
    if (name.size() >= 2 && (name.front() == u'"' || name.front() == u'\'') && name.back() == name.front())
        name = name.mid(1, name.size() - 2);
    return name.trimmed();
}

} // namespace

QString family(const QString& fontFamilyList)
{
    for (const QString& item : fontFamilyList.split(u',', Qt::SkipEmptyParts)) {
        const QString name = unquoted(item);
        // A keyword ends the search even when names follow it: "serif, Georgia" never gets to
        // Georgia.
        if (const std::optional<QFont::StyleHint> kind = genericKind(name))
            return familyOfKind(*kind);
        if (isInstalled(name))
            return name;
    }
    return {};
}

QString resolved(const QString& css)
{
    static const QRegularExpression declaration(QStringLiteral("font-family\\s*:\\s*([^;}]+)"));
    QString out;
    // End of the last replaced list in css. A list that does not resolve leaves it alone, so its
    // text is copied unchanged with the next piece.
    qsizetype copied = 0;
    QRegularExpressionMatchIterator it = declaration.globalMatch(css);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const QString found = family(m.captured(1));
        if (found.isEmpty())
            continue;
        out += QStringView(css).mid(copied, m.capturedStart(1) - copied);
        out += QLatin1Char('"') + found + QLatin1Char('"');
        copied = m.capturedEnd(1);
    }
    if (copied == 0)
        return css;
    out += QStringView(css).mid(copied);
    return out;
}

} // namespace InstalledFonts
