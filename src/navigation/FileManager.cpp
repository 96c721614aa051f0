#include "navigation/FileManager.h"

#include "library/LibraryStore.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace FileManager {

namespace {

// An opener still running after this long has handed the path to a program, which may run
// in its place for as long as the user keeps it open; how it ends then says nothing.
constexpr qint64 settleMs = 10000;

} // namespace

void reveal(const QString& path, Failed failed)
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call << QStringList{QUrl::fromLocalFile(path).toString()} << QString();
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected() && bus.call(call, QDBus::Block, 3000).type() == QDBusMessage::ReplyMessage)
        return;
    const QFileInfo info(path);
    open(info.isDir() ? info.absoluteFilePath() : info.absolutePath(), std::move(failed));
}

void open(const QString& folder, Failed failed)
{
    openWithDesktop(folder, std::move(failed));
}

void openWithDesktop(const QString& path, Failed failed)
{
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)) && failed)
            failed();
        return;
    }
    // Started by hand rather than through QDesktopServices, which counts a started opener as
    // an opened folder even when nothing on the desktop handles it. The process object is
    // never owned by anything that could end it: closing Vellora must not close the folder.
    auto* process = new QProcess;
    process->setProgram(opener);
    process->setArguments({QFileInfo(path).absoluteFilePath()});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    QObject::connect(process, &QProcess::finished, process,
                     [process, failed, started](int code, QProcess::ExitStatus status) {
                         if ((status != QProcess::NormalExit || code != 0) && started->elapsed() < settleMs &&
                             failed)
                             failed();
                         process->deleteLater();
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, failed](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart)
                             return;
                         if (failed)
                             failed();
                         process->deleteLater();
                     });
    process->start();
}

QString failureMessage()
{
    return QCoreApplication::translate(
        "FileManager", "Složku nelze otevřít: v systému není nastaven žádný správce souborů.");
}

Failed reportTo(LibraryStore& library, const QString& message)
{
    return [guarded = QPointer<LibraryStore>(&library), message] {
        if (guarded)
            guarded->setErrorMessage(message);
    };
}

} // namespace FileManager
