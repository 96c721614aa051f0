/*
 * Covers the ways a text gets into the library while the program runs: commands sent over a bus,
 * the quick capture panel, and beside them the wording of the tray menu. The bus test plays both
 * sides in one process, with the service on the main thread and the client's call on a second one.
 * The panel tests work on the shell fixture's library and check the widgets as well as the files
 * written.
 */
#include "library/LibraryLock.h"
#include "lock/PrivateBus.h"
#include "platform/Settings.h"
#include "platform/SingleInstance.h"
#include "shell/ShellFixture.h"
#include "system/CommandLine.h"
#include "system/IntentService.h"
#include "system/TrayMenuText.h"
#include "system/widgets/QuickCapturePanel.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QThread>
#include <functional>

namespace {

// Runs the work on a thread of its own while the main thread keeps serving the bus, as a
// command line in another process would find it.
void whileServing(const std::function<void()>& work)
{
    // The call waits for an answer that the main thread has to give; made on the main thread, it
    // would wait for itself.
    QThread* caller = QThread::create(work);
    caller->start();
    // wait gives up after 10 ms with false, so the loop alternates between a short wait and
    // serving events until the work is done.
    while (!caller->wait(10))
        QCoreApplication::processEvents();
    // Reached only after the thread has ended; a running QThread must not be destroyed.
    delete caller;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // A missing file reads as empty, so a comparison with non-empty bytes also proves that the
    // file exists.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class CaptureTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        library().start();
    }
};

TEST_F(CaptureTest, TheRunningProgramTakesTheCommandsOverTheBus)
{
    PrivateBus bus;
    if (bus.address.isEmpty())
        GTEST_SKIP() << "no dbus-daemon";
    // Server and client are two connections to one private bus, so the calls really travel over it
    // and the user's session bus is left out.
    QDBusConnection server = bus.connect(QStringLiteral("program"));
    SingleInstance instance(server);
    ASSERT_TRUE(instance.claim());
    QStringList captured;
    // The library is fetched through a function, while captured text goes to a callback and is
    // merely collected here.
    IntentService service([this]() -> LibraryStore& { return library(); },
                          [&](const QString& text) { captured << text; });
    ASSERT_TRUE(service.registerOn(server));

    QDBusConnection client = bus.connect(QStringLiteral("client"));
    CommandLine::Outcome outcome;
    // The worker writes outcome by reference; reading it afterwards is fine because whileServing
    // returns only once the thread has ended.
    whileServing([&] {
        outcome = CommandLine::run(
            CommandLine::parse({QStringLiteral("new-sheet"), QStringLiteral("--text"),
                                QStringLiteral("  Nápad  "), QStringLiteral("--group"), QStringLiteral(" ")}),
            client);
    });
    EXPECT_EQ(outcome.status, 0) << outcome.message.toStdString();
    EXPECT_EQ(fileBytes(dir.filePath(QStringLiteral("Doručené/Nápad.md"))), QByteArray("Nápad\n"));

    whileServing([&] {
        outcome = CommandLine::run(
            CommandLine::parse({QStringLiteral("new-sheet"), QStringLiteral("--text"), QStringLiteral("x"),
                                QStringLiteral("--group"), QStringLiteral("../x")}),
            client);
    });
    // The refusal crosses the bus with the same status as when the command works alone.
    EXPECT_EQ(outcome.status, 1);

    bool sent = false;
    whileServing([&] { sent = CommandLine::sendCapture(QStringLiteral("\tpoznámka\n"), client); });
    EXPECT_TRUE(sent);
    // Captured text arrives with its tab and newline untouched; unlike new-sheet, nothing is
    // trimmed on the way.
    EXPECT_EQ(captured, QStringList{QStringLiteral("\tpoznámka\n")});
}

TEST_F(CaptureTest, QuickCaptureSavesTrimmedTextAndKeepsWhatTheStoreRefuses)
{
    QuickCapturePanel panel(state->library());
    panel.show(QStringLiteral("  Nápad na kapitolu \n\n"));
    EXPECT_TRUE(panel.saveButton()->isEnabled());
    panel.save();
    EXPECT_FALSE(panel.isVisible());
    EXPECT_EQ(fileBytes(dir.filePath(QStringLiteral("Doručené/Nápad na kapitolu.md"))),
              QByteArray("Nápad na kapitolu\n"));

    // Text of blanks alone would leave nothing after trimming, so there is nothing to save.
    panel.show(QStringLiteral(" \n "));
    EXPECT_FALSE(panel.saveButton()->isEnabled());

    // A locked group without the key refuses the new sheet.
    ASSERT_TRUE(library().libraryLock().setupLock(QStringLiteral("heslo123"), {}, false));
    // The folder is made on disk, so the store must reload before the group can be locked.
    QDir().mkpath(dir.filePath(QStringLiteral("Román")));
    library().reload();
    library().libraryLock().lockGroup(QStringLiteral("Román"));
    // Comes last: the group is locked while the password is still at hand, and then the key is
    // dropped so that saving must fail.
    library().libraryLock().lockAll();
    panel.show(QStringLiteral("Tajný nápad"));
    // findData gives -1 for a group that is not listed, which the next check catches.
    panel.groupPicker()->setCurrentIndex(panel.groupPicker()->findData(QStringLiteral("Román")));
    ASSERT_GE(panel.groupPicker()->currentIndex(), 0);
    panel.save();
    // After a refusal the panel stays open with the text and an error, so the user can choose
    // another group.
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(panel.textField()->toPlainText(), QStringLiteral("Tajný nápad"));
    EXPECT_FALSE(panel.errorLabel()->isHidden());

    // Shown again while it holds text: nothing typed is lost.
    panel.show(QStringLiteral("Další"));
    // The new text goes after the old, which shows that show() adds to a field still in use.
    EXPECT_TRUE(panel.textField()->toPlainText().startsWith(QStringLiteral("Tajný nápad")));
    EXPECT_TRUE(panel.textField()->toPlainText().endsWith(QStringLiteral("Další")));
}

TEST_F(CaptureTest, GroupsAreShownWithArrows)
{
    QDir().mkpath(dir.filePath(QStringLiteral("Kniha/Kapitoly")));
    library().reload();
    QuickCapturePanel panel(state->library());
    // The path with its slash remains the item's data, by which groups are found; only the label
    // has the arrow.
    const int index = panel.groupPicker()->findData(QStringLiteral("Kniha/Kapitoly"));
    ASSERT_GE(index, 0);
    EXPECT_EQ(panel.groupPicker()->itemText(index), QStringLiteral("Kniha › Kapitoly"));
}

TEST(TrayMenuText, TodayAndTheSprint)
{
    // Czech counts three ways: 1 slovo, 3 slova, 500 slov. With a goal, the goal's number decides
    // the form.
    EXPECT_EQ(TrayMenuText::today(1, std::nullopt), QStringLiteral("Dnes 1 slovo"));
    EXPECT_EQ(TrayMenuText::today(3, std::nullopt), QStringLiteral("Dnes 3 slova"));
    EXPECT_EQ(TrayMenuText::today(1234, 500),
              QStringLiteral("Dnes ") + TextTools::num(1234) + QStringLiteral(" / 500 slov"));
    // Four digits and one separator make five characters, whichever separator is used.
    EXPECT_TRUE(TextTools::num(1234).contains(u'1') && TextTools::num(1234).size() == 5) << "grouped";
    const QDateTime end(QDate(2026, 3, 10), QTime(14, 25));
    // Checked in two pieces, the opening words and the time, which leaves the text between them
    // open.
    EXPECT_TRUE(TrayMenuText::sprint(120, end).startsWith(QStringLiteral("Sprint: 120 slov, konec v ")));
    EXPECT_TRUE(TrayMenuText::sprint(120, end).contains(QStringLiteral("14:25")));
}
