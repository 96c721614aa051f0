/*
 * Turns a theme id into colours and derives from them what the window columns show. `palette` is
 * the centre: it tries custom themes first, then the built-in ids, and ends in the automatic
 * palette. Whether the result carries an appearance matters further on: a theme with one forces
 * light or dark and may colour the columns, while one without follows the system and leaves them
 * alone. Nothing is cached here, so each call reads the current custom themes and settings.
 */
#include "editor/Theme.h"

#include "editor/CustomTheme.h"
#include "editor/EditorColors.h"
#include "platform/Settings.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPalette>

namespace Theme {

ThemeColor accent()
{
    return ThemeColor::dynamic(0.85, 0.38, 0.23, 0.94, 0.52, 0.36);
}

ThemeColor code()
{
    return ThemeColor::dynamic(0.61, 0.29, 0.18, 0.91, 0.63, 0.52);
}

ThemeColor paper()
{
    return ThemeColor::dynamic(0.984, 0.98, 0.969, 0.114, 0.114, 0.122);
}

// The light side is taken from white and the dark side from black; `contrastText` pairs them the
// other way round, so the two stay opposite in both appearances.
ThemeColor contrastBackground()
{
    return {EditorColors::white().light, EditorColors::black().dark};
}

ThemeColor contrastText()
{
    return {EditorColors::black().light, EditorColors::white().dark};
}

QList<Entry> builtinThemes()
{
    return {
        {"auto", QCoreApplication::translate("Theme", "Papír")},
        {"sepia", QCoreApplication::translate("Theme", "Sépie")},
        {"les", QCoreApplication::translate("Theme", "Les")},
        {"night", QCoreApplication::translate("Theme", "Noc")},
        {"inkoust", QCoreApplication::translate("Theme", "Inkoust")},
        {"contrast", QCoreApplication::translate("Theme", "Kontrast")},
    };
}

namespace {

// Four colours are the same in both appearances; the accent keeps its light and dark values, and
// `appearance` decides which of them is drawn.
Palette fixedPalette(QRgb background, QRgb text, QRgb secondary, QRgb markup, Appearance appearance)
{
    return {ThemeColor::fixed(QColor(background)),
            ThemeColor::fixed(QColor(text)),
            ThemeColor::fixed(QColor(secondary)),
            ThemeColor::fixed(QColor(markup)),
            appearance,
            accent()};
}

Palette customPalette(const CustomTheme& theme)
{
    return {ThemeColor::fixed(CustomTheme::color(theme.background)),
            ThemeColor::fixed(CustomTheme::color(theme.text)),
            ThemeColor::fixed(CustomTheme::color(theme.secondary)),
            ThemeColor::fixed(CustomTheme::color(theme.markup)),
            theme.dark ? Appearance::Dark : Appearance::Light,
            ThemeColor::fixed(CustomTheme::color(theme.accent))};
}

} // namespace

// Looks at the prefix only, so it is also true for a custom theme that has since been deleted.
bool isCustom(const QString& id)
{
    return id.startsWith(QLatin1String("vlastni-"));
}

Palette palette(const QString& id)
{
    if (isCustom(id)) {
        // When no stored theme has the id, control falls through the comparisons below to the
        // automatic palette.
        for (const CustomTheme& theme : CustomTheme::all()) {
            if (theme.id == id)
                return customPalette(theme);
        }
    }
    if (id == QLatin1String("sepia"))
        return fixedPalette(0xF5EEDC, 0x3E3121, 0x6E5D46, 0xC0956B, Appearance::Light);
    if (id == QLatin1String("les"))
        return fixedPalette(0xEEF1EA, 0x26332A, 0x5A6B5E, 0x86A58C, Appearance::Light);
    if (id == QLatin1String("night"))
        return fixedPalette(0x161A21, 0xC9D1D9, 0x8B95A3, 0x5A6577, Appearance::Dark);
    if (id == QLatin1String("inkoust"))
        return fixedPalette(0x141A2B, 0xD7DDEA, 0x8D98B3, 0x6E7FB0, Appearance::Dark);
    // No appearance is forced: both sides of each colour are in use, and the theme turns with the
    // system.
    if (id == QLatin1String("contrast")) {
        return {contrastBackground(),           contrastText(), EditorColors::secondaryLabel(),
                EditorColors::secondaryLabel(), std::nullopt,   accent()};
    }
    return {
        paper(), EditorColors::text(), EditorColors::secondaryLabel(), accent().withAlpha(0.55), std::nullopt,
        accent()};
}

QList<Entry> themes()
{
    QList<Entry> list = builtinThemes();
    for (const CustomTheme& theme : CustomTheme::all())
        list.append({theme.id, theme.name});
    return list;
}

QStringList fontFamilies(const QStringList& installed)
{
    // The result follows this order, not that of the installed fonts; a family missing from the
    // system is left out.
    static const QStringList offered = {"Charter",     "Iowan Old Style", "Palatino",       "Georgia",
                                        "Baskerville", "Hoefler Text",    "Athelas",        "Superclarendon",
                                        "Seravek",     "Avenir Next",     "Helvetica Neue", "Gill Sans",
                                        "Menlo",       "Courier New"};
    QStringList result;
    for (const QString& family : offered) {
        if (installed.contains(family))
            result.append(family);
    }
    return result;
}

QStringList fontFamilies()
{
    return fontFamilies(QFontDatabase::families());
}

std::optional<ColumnLook> columnLook(const QString& id, Column column, bool themeWholeWindow)
{
    const Palette colors = palette(id);
    // A palette without an appearance has no single scheme to resolve its colours in, so the
    // column keeps the desktop's look.
    if (!themeWholeWindow || !colors.appearance)
        return std::nullopt;
    const Appearance scheme = *colors.appearance;
    // The share of the text colour mixed into the paper. For "night", red goes from 22 towards
    // 201: 22 * 0.93 + 201 * 0.07 is about 35 in the sidebar, and about 28 in the list with 0.035.
    const double f = column == Column::Sidebar ? 0.07 : 0.035;
    const QColor paper = colors.background.resolved(scheme).toRgb();
    const QColor ink = colors.text.resolved(scheme).toRgb();
    auto mix = [f](float a, float b) { return a * (1.0f - float(f)) + b * float(f); };
    const QColor shaded = QColor::fromRgbF(mix(paper.redF(), ink.redF()), mix(paper.greenF(), ink.greenF()),
                                           mix(paper.blueF(), ink.blueF()), paper.alphaF());
    return ColumnLook{shaded, scheme};
}

std::optional<ColumnLook> columnLook(Column column)
{
    const Settings& settings = Settings::instance();
    return columnLook(settings.stringValue("editorTheme"), column, settings.boolValue("themeWholeWindow"));
}

Appearance systemAppearance()
{
    // The palette below belongs to the GUI application; the cast gives null both for a console
    // application and when there is none.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return Appearance::Light;
    // Lightness runs from 0 to 255, so a window colour in the lower half counts as dark.
    const QColor window = QGuiApplication::palette().color(QPalette::Window);
    return window.lightness() < 128 ? Appearance::Dark : Appearance::Light;
}

} // namespace Theme
