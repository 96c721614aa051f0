#pragma once

#include "platform/Settings.h"
#include "RunBenchmarks.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// The main of a benchmark that shows widgets: offscreen unless told otherwise, with settings
// and data in a home of its own. The application lives in main, not in a function-local
// static: it must go before the static objects that its widgets' teardown still uses.
inline int runWidgetBenchmarks(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/vellora-bench-home-XXXXXX"));
    if (!home.isValid())
        return 2;
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
    QApplication app(argc, argv);
    Settings::useFile(home.filePath(QStringLiteral("settings.ini")));
    return runBenchmarks(argc, argv);
}
