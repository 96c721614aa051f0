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

extern char** environ;

// Runs one test of this test program in a child process of its own (the crash tests kill it
// part way): `--gtest_filter` picks the test, `variables` ("NAME=value") are added to the
// environment after every variable that starts with one of `dropped` is taken out, and its
// output goes to `log`. Returns the child's wait status, -1 when it could not start.
inline int runTestChild(const QByteArray& filter, const QList<QByteArray>& variables,
                        const QList<QByteArray>& dropped, const QString& log)
{
    const QByteArray program = QFile::encodeName(QCoreApplication::applicationFilePath());
    QList<QByteArray> arguments{program, "--gtest_also_run_disabled_tests", "--gtest_filter=" + filter};
    QList<QByteArray> environment;
    for (char** variable = environ; *variable; ++variable) {
        const QByteArray entry(*variable);
        const bool drop = std::any_of(dropped.cbegin(), dropped.cend(),
                                      [&](const QByteArray& prefix) { return entry.startsWith(prefix); });
        if (!drop)
            environment << entry;
    }
    environment << variables;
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
    const QByteArray logPath = QFile::encodeName(log);
    posix_spawn_file_actions_addopen(&actions, 1, logPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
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

// The crash tests' fault hook: the child kills itself at the `step`-th step on disk it reaches
// from now on (never with 0).
inline std::atomic<int>& stepsBeforeKill()
{
    static std::atomic<int> left{0};
    return left;
}

inline void killAtStepNumber(int step)
{
    stepsBeforeKill() = step;
    FaultPoint::setHook([] {
        if (--stepsBeforeKill() == 0)
            ::kill(::getpid(), SIGKILL);
    });
}
