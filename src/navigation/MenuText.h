#pragma once

#include <QString>

// Menus, buttons and actions read "&" as the mark of a keyboard mnemonic: a name the user gave
// ("R&D") goes in doubled, so it shows as typed.
namespace MenuText {

QString literal(const QString& name);
// A window title holding a name: "[*]" marks where a window shows that it has unsaved
// changes, so one the user typed goes in doubled.
QString windowTitle(const QString& title);

} // namespace MenuText
