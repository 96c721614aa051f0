#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QList>
#include <QString>

#include "platform/FaultPoint.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern "C" char** environ;

// This test program started again as a child that runs one (disabled) test, for the tests that
// kill a process midway: the child gets `variables` ("NAME=value") on top of this process's
// environment, less every variable starting with `prefix` and TMPDIR, which becomes `scratch`
// (so a killed child's temporary files stay there). Its output goes to "child.log" in
// `scratch`. Returns the child's wait status, or -1 when it could not start.
inline int runChildTest(const char* filter, const QByteArray& prefix, const QList<QByteArray>& variables,
                        const QString& scratch)
{
    const QByteArray program = QFile::encodeName(QCoreApplication::applicationFilePath());
    QList<QByteArray> arguments{program, "--gtest_also_run_disabled_tests",
                                QByteArray("--gtest_filter=") + filter};
    QList<QByteArray> environment;
    for (char** variable = environ; *variable; ++variable) {
        const QByteArray entry(*variable);
        if (!entry.startsWith("TMPDIR=") && !entry.startsWith(prefix))
            environment << entry;
    }
    environment << variables << "TMPDIR=" + QFile::encodeName(scratch);
    std::vector<char*> argv;
    for (QByteArray& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (QByteArray& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const QByteArray log = QFile::encodeName(scratch + QStringLiteral("/child.log"));
    posix_spawn_file_actions_addopen(&actions, 1, log.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.constData(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

// The kill tests' fault hook in the child: it counts the steps on disk it passes and kills
// the child at the `stepsBeforeKill()`-th from when that was set (never with 0).
inline std::atomic<int>& stepsBeforeKill()
{
    static std::atomic<int> left{0};
    return left;
}

inline std::atomic<int>& stepsTaken()
{
    static std::atomic<int> taken{0};
    return taken;
}

inline void killAtStep()
{
    ++stepsTaken();
    if (--stepsBeforeKill() == 0)
        ::kill(::getpid(), SIGKILL);
}

inline void killAtStepNumber(int step)
{
    stepsBeforeKill() = step;
    FaultPoint::setHook(&killAtStep);
}
