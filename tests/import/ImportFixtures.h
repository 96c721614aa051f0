#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QUrl>

// Files for the import tests, written to disk or made by the independent tools (pandoc,
// LibreOffice) that the import must understand.
namespace ImportFixtures {

inline void write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// Runs a tool to its end; the empty string when it worked, else what went wrong.
inline QString run(const QString& program, const QStringList& arguments, int timeoutMs = 180'000)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted())
        return program + QStringLiteral(" did not start");
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return program + QStringLiteral(" timed out");
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QString::fromUtf8(process.readAll());
    return {};
}

inline QString pandoc()
{
    return QStandardPaths::findExecutable(QStringLiteral("pandoc"));
}

inline QString libreOffice()
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    return soffice.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("libreoffice")) : soffice;
}

// LibreOffice's conversion of a file into `format` beside it, with a profile of its own.
inline QString convertWithLibreOffice(const QString& input, const QString& format, const QString& workFolder)
{
    const QString profile = QUrl::fromLocalFile(workFolder + QStringLiteral("/lo-profile")).toString();
    return run(libreOffice(), {QStringLiteral("-env:UserInstallation=") + profile,
                               QStringLiteral("--headless"), QStringLiteral("--convert-to"), format,
                               QStringLiteral("--outdir"), QFileInfo(input).path(), input});
}

} // namespace ImportFixtures
