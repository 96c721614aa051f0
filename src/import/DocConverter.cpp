#include "import/DocConverter.h"

#include "import/ReadFailure.h"
#include "platform/TextFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QUuid>

namespace DocConverter {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("DocConverter", text);
}

// The profile's settings: macros never run, whatever the document carries.
const char* const profileSettings = R"(<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Common/Security/Scripting"><prop oor:name="MacroSecurityLevel" oor:op="fuse"><value>3</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/Security/Scripting"><prop oor:name="DisableMacrosExecution" oor:op="fuse"><value>true</value></prop></item>
</oor:items>
)";

} // namespace

QString program()
{
    // The first name found wins, so soffice is preferred when both are on the PATH.
    for (const QString& name : {QStringLiteral("soffice"), QStringLiteral("libreoffice")}) {
        const QString found = QStandardPaths::findExecutable(name);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

std::optional<QByteArray> toDocx(const QString& path, QString* error, int timeoutMs)
{
    const QString soffice = program();
    if (soffice.isEmpty())
        return readFailure(
            error, tr("Dokumenty .doc lze načíst jen s nainstalovaným LibreOffice. Uložte dokument ve Wordu "
                      "jako .docx."));
    // QTemporaryDir removes the folder with its content when the function returns, on the failure
    // paths too.
    QTemporaryDir work(QDir::tempPath() + QStringLiteral("/vellora-doc-") +
                       QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral("-XXXXXX"));
    if (!work.isValid())
        return readFailure(error, work.errorString());
    const QDir folder(work.path());
    const QString profile = folder.filePath(QStringLiteral("profile"));
    const QString input = folder.filePath(QStringLiteral("in/document.doc"));
    const QString output = folder.filePath(QStringLiteral("out"));
    if (!folder.mkpath(QStringLiteral("profile/user")) || !folder.mkpath(QStringLiteral("in")) ||
        !folder.mkpath(QStringLiteral("out")))
        return readFailure(error, tr("Pracovní složku pro převod nelze vytvořit."));
    // The settings have to be in place before the process starts, since LibreOffice reads its
    // profile at startup.
    if (const auto failure = TextFile::writeAtomically(
            profile + QStringLiteral("/user/registrymodifications.xcu"), profileSettings))
        return readFailure(error, *failure);
    // A copy with a plain name: the user's file name never reaches the command line.
    if (!QFile::copy(path, input))
        return readFailure(error, tr("Dokument nelze zkopírovat k převodu."));

    QProcess process;
    process.setProgram(soffice);
    // A profile of its own also keeps this run apart from a LibreOffice the user has open, which
    // could otherwise take over the request.
    process.setArguments(
        {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile).toString(),
         QStringLiteral("--headless"), QStringLiteral("--invisible"), QStringLiteral("--norestore"),
         QStringLiteral("--nolockcheck"), QStringLiteral("--nodefault"), QStringLiteral("--nologo"),
         QStringLiteral("--convert-to"), QStringLiteral("docx"), QStringLiteral("--outdir"), output, input});
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start();
    if (!process.waitForStarted())
        return readFailure(error, tr("LibreOffice nelze spustit: %1").arg(process.errorString()));
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        // Waiting up to five seconds more lets the killed process end before its folder is
        // removed.
        process.waitForFinished(5000);
        return readFailure(error, tr("LibreOffice dokument nepřevedl včas."));
    }
    // LibreOffice names the result after the input, so document.doc becomes document.docx. The
    // exit code is not consulted: a normal exit and a file that opens count as success.
    QFile converted(output + QStringLiteral("/document.docx"));
    if (process.exitStatus() != QProcess::NormalExit || !converted.open(QIODevice::ReadOnly))
        return readFailure(error, tr("LibreOffice dokument nepřevedl."));
    return converted.readAll();
}

} // namespace DocConverter
