#pragma once

#include <QObject>
#include <QPalette>
#include <QString>

// Light or dark windows after the setting `appearance`: "light", "dark", anything else follows
// the system. Qt 6.4 offers no colour-scheme query, so the system's scheme is read from its
// palette (a dark window colour is a dark scheme), and an explicit choice that differs from
// the system is applied as a palette of our own.
class WindowAppearance : public QObject {
    Q_OBJECT
public:
    // Takes the application's palette as it is now as the system's.
    explicit WindowAppearance(QObject* parent = nullptr);

    static bool isDark(const QPalette& palette);
    // The palette for a value of the setting, given the system's palette.
    static QPalette palette(const QString& choice, const QPalette& system);
    static QPalette lightPalette();
    static QPalette darkPalette();

    // Applies the setting now and again each time it changes.
    void follow();
    void apply();

    QPalette systemPalette() const { return m_system; }

private:
    QPalette m_system;
};
