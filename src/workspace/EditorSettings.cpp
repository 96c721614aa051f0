/*
 * Keeps one cached style in step with the settings store. A change passes the key filter, then the
 * style is rebuilt whole and compared, and only a different one is stored and announced.
 */
#include "workspace/EditorSettings.h"

#include "platform/Settings.h"

const QStringList& EditorSettings::styleKeys()
{
    // Built on the first call and shared by reference. A setting that feeds the style must be
    // listed here, or its change is dropped before the rebuild.
    static const QStringList keys = {
        QStringLiteral("editorFont"),     QStringLiteral("fontSize"),       QStringLiteral("lineWidth"),
        QStringLiteral("smartQuotes"),    QStringLiteral("autoPair"),       QStringLiteral("autoNBSP"),
        QStringLiteral("showInvisibles"), QStringLiteral("spellLanguage"),  QStringLiteral("styleCheck"),
        QStringLiteral("editorTheme"),    QStringLiteral("lineSpacing"),    QStringLiteral("typingSounds"),
        QStringLiteral("hideMarkup"),     QStringLiteral("showAuthorship"), QStringLiteral("styleRules"),
        QStringLiteral("bookLayout"),     QStringLiteral("justifyText"),    QStringLiteral("hyphenate"),
        QStringLiteral("focusUnit"),      QStringLiteral("highlightLine"),  QStringLiteral("czechProofing"),
    };
    return keys;
}

EditorSettings::EditorSettings(QObject* parent) : QObject(parent), m_style(EditorStyle::fromSettings())
{
    connect(&Settings::instance(), &Settings::changed, this, &EditorSettings::settingChanged);
}

void EditorSettings::settingChanged(const QString& key)
{
    if (!styleKeys().contains(key))
        return;
    EditorStyle style = EditorStyle::fromSettings();
    if (style == m_style)
        return;
    // Stored before the signal, so a slot that calls `style()` already reads the new value.
    m_style = std::move(style);
    emit styleChanged();
}
