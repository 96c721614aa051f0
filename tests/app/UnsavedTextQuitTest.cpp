#include "app/MainWindowOnSheet.h"
#include "app/widgets/AppServices.h"
#include "app/widgets/MainWindow.h"
#include "app/widgets/UnsavedTextGuard.h"
#include "app/widgets/VelloraCommands.h"
#include "editor/widgets/MarkdownEditor.h"
#include "editor/widgets/VelloraTextView.h"
#include "library/LibraryStore.h"
#include "library/RecoveryCopies.h"
#include "library/UnsavedTexts.h"
#include "platform/Settings.h"
#include "shell/AppState.h"
#include "shell/CommandTable.h"
#include "shell/widgets/TextPrompt.h"
#include "support/SmallDisk.h"
#include "workspace/widgets/EditorScreen.h"
#include "workspace/widgets/SaveProblemBanner.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

const QByteArray firstText = QByteArrayLiteral("# Zápis\n\nPrvní věta.\n");

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QPushButton* button(QMessageBox* box, const QString& text)
{
    for (QAbstractButton* candidate : box->buttons()) {
        if (candidate->text() == text)
            return qobject_cast<QPushButton*>(candidate);
    }
    return nullptr;
}

} // namespace

// The real main window over a library on a disk of its own, which the test makes read-only
// and writable again as a stick with a lock switch, a remounted share or a full disk would.
// Tests run as root, whom file permissions do not stop: only a read-only mount does.
class UnsavedTextQuitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        if (const std::string why = disk.mount(dir.path(), "4m"); !why.empty())
            GTEST_SKIP() << why;
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Doručené")));
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral(".vellora")));
        QFile file(sheetPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(firstText), firstText.size());
        file.close();
        Settings::instance().setValue(QStringLiteral("tourShown"), true);
        QDir(RecoveryCopies::defaultFolder()).removeRecursively();
        open();
        ASSERT_NE(editor, nullptr);
    }

    void TearDown() override
    {
        close();
        disk.unmount();
        QDir(RecoveryCopies::defaultFolder()).removeRecursively();
        Settings::instance().remove(QStringLiteral("tourShown"));
        Settings::instance().remove(QStringLiteral("lastSheetPath"));
    }

    // The program as it starts: its services, the library, the window on the sheet.
    void open()
    {
        services = std::make_unique<AppServices>();
        state = std::make_unique<AppState>(std::make_unique<LibraryStore>(dir.path()));
        state->library().start();
        sheet = state->library().sheets().value(0);
        ASSERT_NE(sheet, nullptr);
        // Nothing when the offer of an earlier run's copies takes the keyboard first.
        editor = showMainWindowOn(window, *state, *services, sheet);
    }

    void close()
    {
        window.reset();
        state.reset();
        services.reset();
    }

    LibraryStore& library() const { return state->library(); }
    UnsavedTextGuard& guard() const { return services->unsavedTextGuard(library()); }
    QString sheetPath() const { return dir.filePath(QStringLiteral("Doručené/Zápis.md")); }

    void typeAtEnd(const QString& keys) const
    {
        VelloraTextView* view = editor->textView();
        view->moveCursor(QTextCursor::End);
        QTest::keyClicks(QApplication::focusWidget(), keys);
    }

    // Types, and waits until a save of it has been refused.
    void typeUntilRefused(const QString& keys)
    {
        typeAtEnd(keys);
        ASSERT_TRUE(QTest::qWaitFor([&] { return library().unsavedTexts().isFailing(sheet); }, 10000));
    }

    QMessageBox* waitForQuestion() const
    {
        (void)QTest::qWaitFor([&] { return guard().question() != nullptr; }, 5000);
        return guard().question();
    }

    void pressQuitKey() const { window->commands()->action(CommandTable::Command::quit)->trigger(); }

    // The quit key, and the question it brings.
    QMessageBox* askToQuit() const
    {
        pressQuitKey();
        return waitForQuestion();
    }

    QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/vellora-unsaved-XXXXXX")};
    SmallDisk disk;
    std::unique_ptr<AppServices> services;
    std::unique_ptr<AppState> state;
    std::unique_ptr<MainWindow> window;
    LibrarySheet* sheet = nullptr;
    MarkdownEditor* editor = nullptr;
};

TEST_F(UnsavedTextQuitTest, TypingWhileTheDiskRefusesSavesLosesNoKeyAndTheTextReachesTheFileOnceItAllows)
{
    ASSERT_TRUE(disk.setReadOnly(true));
    typeUntilRefused(QStringLiteral("al"));
    // The refusal is on screen beside the editor; nothing took the keyboard from it.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(library().errorMessage().has_value())
        << library().errorMessage().value_or(QString()).toStdString();
    EXPECT_EQ(window->errorAlert(), nullptr);
    EXPECT_TRUE(editor->textView()->hasFocus());
    const EditorScreen* screen = window->findChild<EditorScreen*>();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->saveProblemBanner(), nullptr);
    EXPECT_TRUE(
        screen->saveProblemBanner()->message().startsWith(QStringLiteral("Nepodařilo se uložit „Zápis“: ")))
        << screen->saveProblemBanner()->message().toStdString();

    // The next keys, typed while the next save is refused as well, all reach the editor.
    typeAtEnd(QStringLiteral("fa"));
    const auto keptText = [&] {
        const QList<RecoveryCopies::Copy> kept = library().unsavedTexts().copies().all();
        return kept.size() == 1 ? kept.first().text : QString();
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return keptText().endsWith(QStringLiteral("alfa")); }, 10000))
        << keptText().toStdString();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(editor->textView()->hasFocus());
    EXPECT_TRUE(editor->textView()->text().endsWith(QStringLiteral("alfa")))
        << editor->textView()->text().toStdString();
    EXPECT_EQ(readAll(sheetPath()), firstText);

    // Once the disk takes files again, the text reaches its file with no further key.
    ASSERT_TRUE(disk.setReadOnly(false));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return readAll(sheetPath()).endsWith("alfa"); }, 4 * UnsavedTexts::retryMs))
        << readAll(sheetPath()).toStdString();
    EXPECT_EQ(readAll(sheetPath()), firstText + "alfa");
    EXPECT_TRUE(QTest::qWaitFor([&] { return screen->saveProblemBanner() == nullptr; }, 5000));
    EXPECT_TRUE(library().unsavedTexts().copies().all().isEmpty());
}

TEST_F(UnsavedTextQuitTest, QuittingWithTextTheDiskRefusedAsksAndTheNextStartOffersItBack)
{
    ASSERT_TRUE(disk.setReadOnly(true));
    typeUntilRefused(QStringLiteral("alfa"));
    QSignalSpy quitting(&guard(), &UnsavedTextGuard::quitting);

    // The quit key asks; keeping the window keeps the program and the text.
    QMessageBox* question = askToQuit();
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(question->text().contains(QStringLiteral("„Zápis“"))) << question->text().toStdString();
    ASSERT_NE(button(question, QStringLiteral("Ponechat okno otevřené")), nullptr);
    button(question, QStringLiteral("Ponechat okno otevřené"))->click();
    QTest::qWait(0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return guard().question() == nullptr; }, 5000));
    EXPECT_EQ(quitting.count(), 0);
    EXPECT_TRUE(window->isVisible());

    // Closing the window, when that would end the program, asks the same.
    QGuiApplication::setQuitOnLastWindowClosed(true);
    EXPECT_FALSE(window->close());
    question = waitForQuestion();
    ASSERT_NE(question, nullptr);
    button(question, QStringLiteral("Ukončit bez uložení"))->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return quitting.count() == 1; }, 5000));

    // The text waits outside the library, whole.
    const QList<RecoveryCopies::Copy> kept = library().unsavedTexts().copies().all();
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept.first().text, QString::fromUtf8(firstText) + QStringLiteral("alfa"));
    EXPECT_EQ(readAll(sheetPath()), firstText);

    // The next start, on a disk that takes files again, offers it; putting it back saves it.
    close();
    ASSERT_TRUE(disk.setReadOnly(false));
    open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return guard().offer() != nullptr; }, 5000));
    QPushButton* putBack = button(guard().offer(), QStringLiteral("Vrátit do knihovny"));
    ASSERT_NE(putBack, nullptr);
    putBack->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return readAll(sheetPath()) == firstText + "alfa"; }, 5000))
        << readAll(sheetPath()).toStdString();
    EXPECT_EQ(sheet->content(), QString::fromUtf8(firstText) + QStringLiteral("alfa"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return library().unsavedTexts().copies().all().isEmpty(); }, 5000));
    // The text the file held before is in the sheet's history.
    const QList<LibraryStore::SheetVersion> versions = library().versions(sheet);
    EXPECT_TRUE(
        std::any_of(versions.cbegin(), versions.cend(), [&](const LibraryStore::SheetVersion& version) {
            return library().readVersion(version) == QString::fromUtf8(firstText);
        }));
}

TEST_F(UnsavedTextQuitTest, SavingElsewhereWritesTheRefusedTextsIntoTheChosenFolderAndQuits)
{
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    ASSERT_TRUE(disk.setReadOnly(true));
    typeUntilRefused(QStringLiteral("alfa"));
    QSignalSpy quitting(&guard(), &UnsavedTextGuard::quitting);

    QMessageBox* question = askToQuit();
    ASSERT_NE(question, nullptr);
    button(question, QStringLiteral("Uložit jinam…"))->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return guard().folderChooser() != nullptr; }, 5000));
    // The folder as the chooser hands it over once the writer picked it.
    emit guard().folderChooser()->fileSelected(elsewhere.path());

    EXPECT_TRUE(QTest::qWaitFor([&] { return quitting.count() == 1; }, 5000));
    EXPECT_EQ(readAll(elsewhere.filePath(QStringLiteral("Zápis.md"))), firstText + "alfa");
    // Safe where the writer put it: no copy is offered at the next start.
    EXPECT_TRUE(library().unsavedTexts().copies().all().isEmpty());
    library().keepRecoveryCopies();
    EXPECT_TRUE(library().unsavedTexts().copies().all().isEmpty());
}

TEST_F(UnsavedTextQuitTest, QuittingWithEverythingSavedAsksNothing)
{
    QSignalSpy quitting(&guard(), &UnsavedTextGuard::quitting);
    typeAtEnd(QStringLiteral("alfa"));
    pressQuitKey();
    EXPECT_EQ(quitting.count(), 1);
    EXPECT_EQ(guard().question(), nullptr);
    EXPECT_EQ(readAll(sheetPath()), firstText + "alfa");
    EXPECT_TRUE(library().unsavedTexts().copies().all().isEmpty());
}
