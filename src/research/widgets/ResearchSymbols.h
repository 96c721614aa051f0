#pragma once

#include <QIcon>
#include <QString>

class QFrame;
class QToolButton;
class QWidget;

// The symbols the link map and the research views show, by the design's symbol names: the
// program's own icon of that name where it has one, else the desktop theme's icon for the
// same meaning; and the small controls those views share.
namespace ResearchSymbols {

QIcon icon(const QString& symbol);
// A flat tool button with the symbol, and with the text beside it when there is one.
QToolButton* button(const QString& symbol, const QString& text, const QString& help, QWidget* parent);
// The thin line under a toolbar or a header.
QFrame* divider(QWidget* parent);

} // namespace ResearchSymbols
