#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// The interface language the user picks in the settings: the system's choice, Czech, Slovak
// or English. The choice is read when the program starts, so a change asks for a restart.
namespace LanguageChoice {

struct Option {
    QString tag; // "system", "cs", "sk" or "en"
    QString label;
};

// The choices in the order offered; the language names are written in their own language.
QList<Option> options();

// The choice as stored: a language this choice wrote, else "system" (also for a list that
// something else wrote).
QString current();

// Stores the choice; "system" removes the program's own language list.
void choose(const QString& tag);

// Starts a new process of the program with the same arguments once this one has ended, then
// asks this one to quit (which saves everything, as any quit does). The new process waits,
// since a second Vellora would only bring this one to the front.
void relaunch();

// Tests replace the starting of processes, (program, arguments) → started, and the quitting.
using Launcher = std::function<bool(const QString&, const QStringList&)>;
void setRelaunchHooks(Launcher launcher, std::function<void()> quit);

} // namespace LanguageChoice
