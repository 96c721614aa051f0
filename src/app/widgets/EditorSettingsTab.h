#pragma once

#include <QCoreApplication>
#include <QList>

class AppState;
class QWidget;

// The sections of the Editor tab: how the writing surface looks (appearance, theme, font,
// size, column and spacing), typesetting, focus, smart typing and the Czech language aids.
// Every control writes its setting at once, and open editors follow.
class EditorSettingsTab {
    Q_DECLARE_TR_FUNCTIONS(EditorSettingsTab)
public:
    static QList<QWidget*> sections(AppState& state, QWidget* parent);
};
