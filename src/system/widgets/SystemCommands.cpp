/*
 * Registers the handlers for quick capture, backup, reading aloud and the update check. Each
 * handler holds its own copy of the service getters and calls one only when its command runs, so
 * registering asks for no service. The library, state and window come from the context of that
 * run, not from the time of registration.
 */
#include "system/widgets/SystemCommands.h"

#include "shell/AppState.h"
#include "shell/CommandHandlers.h"
#include "system/BackupManager.h"
#include "system/UpdateChecker.h"
#include "system/widgets/QuickCapturePanel.h"
#include "system/widgets/ReadAloudSpeaker.h"

#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>
#include <QPointer>

namespace SystemCommands {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("SystemCommands", text);
}

// One command both starts and stops: it ends a reading under way, otherwise it begins one.
void readAloud(ReadAloudSpeaker& speaker, AppState& state, QWidget* window)
{
    // This runs with every command; UniqueConnection keeps repeats from stacking up, which Qt
    // supports for member functions but not for lambdas.
    QObject::connect(&speaker, &ReadAloudSpeaker::isSpeakingChanged, &state, &AppState::setIsSpeaking,
                     Qt::UniqueConnection);
    // Replaces the previous notice, so messages appear over the window that last ran the command.
    // The QPointer covers that window being closed before a message comes.
    speaker.setNotice([window = QPointer<QWidget>(window)](const QString& message) {
        if (window)
            QMessageBox::information(window, tr("Předčítání"), message);
    });
    if (speaker.isSpeaking())
        speaker.stop();
    else
        speaker.start();
}

void backUpNow(BackupManager& backups, AppState& state, QWidget* window)
{
    backups.setLibrary(&state.library());
    // Asked for by hand, so the outcome is told either way.
    backups.backup([window = QPointer<QWidget>(window)](const BackupManager::Result& result) {
        // The result may arrive after the window has closed; it is then dropped without a message.
        if (!window)
            return;
        const QString title = result.ok() ? tr("Záloha je hotová") : tr("Zálohu se nepodařilo vytvořit");
        auto* box = new QMessageBox(result.ok() ? QMessageBox::Information : QMessageBox::Warning, title, title,
                                    QMessageBox::Ok, window);
        box->setInformativeText(result.ok() ? QDir::toNativeSeparators(result.archive) : result.error);
        box->setTextFormat(Qt::PlainText);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setObjectName(QStringLiteral("backupOutcome"));
        // open() returns at once, so the box lives on the heap and deletes itself when closed.
        box->open();
    });
}

} // namespace

void add(CommandHandlers& handlers, const Services& services)
{
    using CommandTable::Command;
    using Context = CommandHandlers::Context;
    handlers.add(Command::quickCapture, [services](const Context& at) {
        services.quickCapture(at.state.library()).show(QString());
    });
    handlers.add(Command::backup,
                 [services](const Context& at) { backUpNow(services.backups(), at.state, at.window); });
    handlers.add(Command::readAloud,
                 [services](const Context& at) { readAloud(services.speaker(), at.state, at.window); });
    handlers.add(Command::checkUpdates, [services](const Context&) { services.updates().check(true); });
}

} // namespace SystemCommands
