/*
 * Reads and writes one extended attribute of a file by running getfattr or setfattr as a child
 * process and blocking until it ends.
 */
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <optional>

// The attr package's tools, so tests see attributes the way other programs do.
namespace AttributeTools {

inline std::optional<QByteArray> get(const QString& path, const QString& name)
{
    QProcess process;
    process.start(QStringLiteral("getfattr"),
                  {QStringLiteral("--only-values"), QStringLiteral("-n"), name, path});
    // A tool that can't start, a ten-second timeout and an absent attribute all give nullopt,
    // distinct from an empty value.
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        return std::nullopt;
    return process.readAllStandardOutput();
}

inline bool set(const QString& path, const QString& name, const QString& value)
{
    QProcess process;
    process.start(QStringLiteral("setfattr"),
                  {QStringLiteral("-n"), name, QStringLiteral("-v"), value, path});
    return process.waitForFinished(10000) && process.exitCode() == 0;
}

} // namespace AttributeTools
