#pragma once

#include <QFuture>
#include <QFutureWatcher>
#include <QString>
#include <functional>

class QCheckBox;
class QDialog;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QWidget;

// The pieces the lock dialogs share: the heading with its symbol, wrapping captions, the
// remember toggle (or why it is not offered) and the busy bar shown while a key is derived off
// the main thread. Their password fields are in `PasswordForm`.
namespace LockDialogParts {

// Between a dialog's parts and between the rows of its form.
constexpr int spacing = 14;

// `symbol` names an icon of the desktop's theme; the text stands alone without one.
QWidget* heading(const QString& symbol, const QString& text, QWidget* parent);
// Wraps onto as many lines as it needs; `color` empty for the secondary colour.
QLabel* caption(const QString& text, QWidget* parent, const QString& color = {}, bool callout = false);
// Overwrites and empties the field.
void wipe(QLineEdit* field);
// "Odemykat pomocí …", or nothing where no device-owner check or secret store exists; then
// `unavailable` gets the sentence that says so.
QCheckBox* rememberToggle(const QString& prefix, QWidget* parent, QLabel** unavailable);
// The closing row: a spacer, "Zrušit" and the default button, added to the dialog's layout.
void addButtonRow(QDialog* dialog, QPushButton* cancel, QPushButton* action);
// Indeterminate, hidden until the work starts.
QProgressBar* busyBar(QWidget* parent);
// Whether remembering a key can work here: the device-owner check and a secret store.
bool rememberOffered();

// Runs `work` on the thread pool and hands its result to `done` on the main thread while
// `context` exists.
template <typename T>
void runThenDeliver(QObject* context, std::function<T()> work, std::function<void(const T&)> done);

} // namespace LockDialogParts

#include <QtConcurrent/QtConcurrentRun>

template <typename T>
void LockDialogParts::runThenDeliver(QObject* context, std::function<T()> work,
                                     std::function<void(const T&)> done)
{
    auto* watcher = new QFutureWatcher<T>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, context, [watcher, done] {
        watcher->deleteLater();
        done(watcher->result());
    });
    watcher->setFuture(QtConcurrent::run(std::move(work)));
}
