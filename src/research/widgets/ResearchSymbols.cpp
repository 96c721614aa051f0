/*
 * Turns symbol names into icons and builds the small controls of the research views. icon() passes
 * SymbolIcon both the symbol and a desktop theme name from its table, and button() takes its
 * picture from icon().
 */
#include "research/widgets/ResearchSymbols.h"
#include "platform/widgets/SymbolIcon.h"

#include <QFrame>
#include <QHash>
#include <QToolButton>

namespace ResearchSymbols {

QIcon icon(const QString& symbol)
{
    static const QHash<QString, QString> themeNames = {
        {"doc.richtext", "application-pdf"},
        {"photo", "image-x-generic"},
        {"globe", "text-html"},
        {"note.text", "text-x-generic"},
        {"pencil.tip.crop.circle", "applications-graphics"},
        {"doc", "text-x-generic"},
        {"plus", "list-add"},
        {"tray.and.arrow.down", "document-open"},
        {"highlighter", "format-text-highlight"},
        {"note.text.badge.plus", "document-new"},
        {"safari", "web-browser"},
        {"arrow.up.forward.app", "document-open"},
        {"xmark", "window-close"},
        {"arrow.triangle.2.circlepath", "view-refresh"},
    };
    // A symbol missing from the table gives an empty theme name, which leaves just the symbol to
    // go by.
    return SymbolIcon::icon(symbol, themeNames.value(symbol));
}

// The parent owns the new button. With an empty text the help is the tooltip and, if the icon is
// null too, also the label.
QToolButton* button(const QString& symbol, const QString& text, const QString& help, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setIcon(icon(symbol));
    if (!text.isEmpty()) {
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setText(text);
    }
    button->setToolTip(help);
    // Without an icon theme an icon-only button would be an empty square.
    if (button->icon().isNull() && text.isEmpty())
        button->setText(help);
    return button;
}

QFrame* divider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace ResearchSymbols
