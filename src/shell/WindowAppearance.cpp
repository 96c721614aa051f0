/*
 * Chooses the application's palette from the stored setting and the system palette. The
 * constructor keeps the system palette before apply() replaces the application's, so each later
 * choice is made against the original and not against a palette set here. follow() applies the
 * setting once and then listens for its changes.
 */
#include "shell/WindowAppearance.h"

#include "platform/Settings.h"

#include <QGuiApplication>

namespace {

const QString appearanceKey = QStringLiteral("appearance");

// Builds a whole palette from eight colours; the bevel shades are derived from the button colour.
QPalette makePalette(QColor window, QColor text, QColor base, QColor alternate, QColor button,
                     QColor highlight, QColor disabledText, QColor link)
{
    QPalette palette;
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, alternate);
    palette.setColor(QPalette::ToolTipBase, base);
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, disabledText);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, button);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::BrightText, Qt::red);
    palette.setColor(QPalette::Link, link);
    palette.setColor(QPalette::Highlight, highlight);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Light, button.lighter(150));
    palette.setColor(QPalette::Midlight, button.lighter(125));
    palette.setColor(QPalette::Mid, button.darker(130));
    palette.setColor(QPalette::Dark, button.darker(170));
    palette.setColor(QPalette::Shadow, Qt::black);
    // This must follow the calls above: setColor without a group writes all groups, so it would
    // overwrite the disabled colours.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabledText);
    return palette;
}

} // namespace

WindowAppearance::WindowAppearance(QObject* parent) : QObject(parent), m_system(QGuiApplication::palette()) {}

bool WindowAppearance::isDark(const QPalette& palette)
{
    // Lightness runs from 0 to 255 and is split in the middle: the light window colour 0xef is
    // 239, the dark one about 44.
    return palette.color(QPalette::Active, QPalette::Window).lightness() < 128;
}

QPalette WindowAppearance::lightPalette()
{
    return makePalette(QColor(0xef, 0xef, 0xef), QColor(0x1d, 0x1d, 0x1f), Qt::white,
                       QColor(0xf5, 0xf5, 0xf5), QColor(0xe6, 0xe6, 0xe6), QColor(0x2f, 0x6f, 0xd6),
                       QColor(0x9a, 0x9a, 0x9a), QColor(0x1f, 0x5f, 0xc2));
}

QPalette WindowAppearance::darkPalette()
{
    return makePalette(QColor(0x2b, 0x2b, 0x2d), QColor(0xe8, 0xe8, 0xe8), QColor(0x1e, 0x1e, 0x20),
                       QColor(0x26, 0x26, 0x28), QColor(0x3a, 0x3a, 0x3c), QColor(0x3d, 0x7f, 0xe0),
                       QColor(0x7a, 0x7a, 0x7a), QColor(0x6f, 0xa8, 0xff));
}

QPalette WindowAppearance::palette(const QString& choice, const QPalette& system)
{
    // A system that already has the chosen scheme keeps its own palette, with its own accent and
    // shades.
    if (choice == QLatin1String("dark"))
        return isDark(system) ? system : darkPalette();
    if (choice == QLatin1String("light"))
        return isDark(system) ? lightPalette() : system;
    return system;
}

void WindowAppearance::apply()
{
    QGuiApplication::setPalette(palette(Settings::instance().stringValue(appearanceKey), m_system));
}

void WindowAppearance::follow()
{
    apply();
    // Each call adds a connection, so one call is enough. The connection ends with this object.
    connect(&Settings::instance(), &Settings::changed, this, [this](const QString& key) {
        // Other settings report through the same signal and must not reset the palette.
        if (key == appearanceKey)
            apply();
    });
}
