#pragma once

#include "app/widgets/AppServices.h"
#include "library/LibraryStore.h"
#include "platform/Clock.h"
#include "platform/Settings.h"
#include "shell/AppState.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// An application state around a library in a temporary folder, with the settings it touches
// cleared before and after.
class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        clearSettings();
        Clock::setNow(now);
        state = std::make_unique<AppState>(std::make_unique<LibraryStore>(dir.path()));
    }

    void TearDown() override
    {
        state.reset();
        clearSettings();
        Clock::useSystemTime();
    }

    static void clearSettings()
    {
        for (const char* key :
             {"lastSheetPath", "tourShown", "appearance", "AppleLanguages", "interfaceLanguages",
              "spellLanguage", "autoNBSP", "czechProofing", "exportNBSP", "libraryPath"})
            Settings::instance().remove(QString::fromLatin1(key));
    }

    LibraryStore& library() const { return state->library(); }

    // A sheet listed in the store, updated `secondsAgo` before the test's present moment.
    LibrarySheet* addSheet(const QString& relPath, qint64 secondsAgo = 3600)
    {
        const QDateTime updated = now.addSecs(-secondsAgo);
        auto* sheet = new LibrarySheet(
            relPath, QStringLiteral("# ") + QFileInfo(relPath).completeBaseName() + "\n", updated, updated);
        QList<LibrarySheet*> sheets = library().sheets();
        sheets.append(sheet);
        library().setSheets(sheets);
        return sheet;
    }

    const QDateTime now = QDateTime(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC);
    QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/vellora-shell-XXXXXX")};
    // The program's services, for the windows a test opens.
    AppServices appServices;
    std::unique_ptr<AppState> state;
};
