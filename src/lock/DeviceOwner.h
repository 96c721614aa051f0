#pragma once

#include <QObject>
#include <QString>
#include <functional>

// Asks the user to prove that they own this session before a remembered lock key is used:
// polkit's authority on the system bus checks the program's own action, which asks for the
// user's own password (an authentication agent shows the prompt). Where there is no polkit,
// or the action is not installed, the check is not offered at all: the dialogs then neither
// offer to remember the key nor use one.
namespace DeviceOwner {

// The polkit action, installed with the program (org.vellora.Vellora.policy).
inline const QString actionId = QStringLiteral("org.vellora.Vellora.unlock");

// Whether polkit runs and knows the action. Asked once per run; the answer is kept.
bool available();

// The name of the method in labels ("Odemykat pomocí …"): the session password.
QString methodName();

// Asks polkit, allowing it to prompt; `done` gets true only for a granted check, on the main
// thread, while `context` still exists. Without polkit it gets false at once.
void authenticate(QObject* context, const std::function<void(bool)>& done);

} // namespace DeviceOwner
