#include "app/widgets/ThemedColumn.h"

#include "platform/Settings.h"
#include "shell/WindowAppearance.h"

#include <QWidget>

ThemedColumn::ThemedColumn(QWidget* column, Theme::Column kind, QWidget* edge)
    : QObject(column), m_column(column), m_edge(edge), m_kind(kind)
{
    connect(&Settings::instance(), &Settings::changed, this, [this](const QString& key) {
        // The custom themes count too: an edited colour of the theme in use shows at once.
        if (key == QLatin1String("editorTheme") || key == QLatin1String("themeWholeWindow") ||
            key == QLatin1String("customThemes"))
            apply();
    });
    apply();
}

void ThemedColumn::apply()
{
    const std::optional<Theme::ColumnLook> look = Theme::columnLook(m_kind);
    if (!look) {
        // An empty palette resolves nothing of its own: the window's colours show through.
        for (QWidget* widget : {m_column, m_edge}) {
            if (widget) {
                widget->setPalette(QPalette());
                widget->setAutoFillBackground(false);
            }
        }
        return;
    }
    QPalette palette =
        look->scheme == Appearance::Dark ? WindowAppearance::darkPalette() : WindowAppearance::lightPalette();
    // Lists paint their rows on Base, the column itself on Window: both take the shade.
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::AlternateBase})
        palette.setColor(role, look->background);
    for (QWidget* widget : {m_column, m_edge}) {
        if (widget) {
            widget->setPalette(palette);
            widget->setAutoFillBackground(true);
        }
    }
}
