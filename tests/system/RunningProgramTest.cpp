#include "platform/SingleInstance.h"
#include "platform/XServer.h"
#include "support/ProgramHome.h"
#include "system/SearchActivation.h"
#include "system/SearchProviderService.h"
#include "system/SearchProviders.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <csignal>
#include <cstdlib>
#include <functional>

namespace {

// The `vellora` program itself, started from this build tree in a home of its own with a
// library of two sheets; offscreen, or on an X server of its own where the test types into it.
// The session bus is the test's own too, started in the home like the desktop's: what it
// starts for a call (the search provider, the program) knows this build's programs and lives
// in the home.
class RunningProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        home.write(QStringLiteral("Documents/Vellora/Alfa.md"), "# Alfa\n\nPrvní list.\n");
        home.write(QStringLiteral("Documents/Vellora/Beta.md"), "# Beta\n\nDruhý list.\n");
        home.write(QStringLiteral("config/Vellora/Vellora.ini"), "[General]\ntourShown=true\n");
        const QString program = QStringLiteral(VELLORA_PROGRAM);
        home.write(
            QStringLiteral("data/dbus-1/services/") + SingleInstance::serviceName +
                QStringLiteral(".service"),
            (QStringLiteral("[D-BUS Service]\nName=%1\nExec=%2\n").arg(SingleInstance::serviceName, program))
                .toUtf8());
        home.write(QStringLiteral("data/dbus-1/services/") + SearchProviderService::serviceName +
                       QStringLiteral(".service"),
                   (QStringLiteral("[D-BUS Service]\nName=%1\nExec=%2 search-provider\n")
                        .arg(SearchProviderService::serviceName, program))
                       .toUtf8());

        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty())
            GTEST_SKIP() << "dbus-daemon is not installed";
        bus.setProcessEnvironment(home.environment());
        bus.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"),
                           QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1")});
        ASSERT_TRUE(bus.waitForStarted());
        ASSERT_TRUE(bus.waitForReadyRead(10000));
        busAddress = QString::fromUtf8(bus.readLine()).trimmed();
        client = QDBusConnection::connectToBus(busAddress, QStringLiteral("running-program-test"));
        ASSERT_TRUE(client.isConnected());
    }

    void TearDown() override
    {
        // What the bus started for a call ends with the test, as what the test started does.
        for (const QString& name : {SingleInstance::serviceName, SearchProviderService::serviceName}) {
            const QDBusReply<uint> pid =
                client.isConnected() ? client.interface()->servicePid(name) : QDBusReply<uint>();
            if (pid.isValid() && qint64(pid.value()) != program.processId())
                ::kill(pid_t(pid.value()), SIGKILL);
        }
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished();
        }
        QDBusConnection::disconnectFromBus(QStringLiteral("running-program-test"));
        if (bus.state() != QProcess::NotRunning) {
            bus.kill();
            bus.waitForFinished();
        }
    }

    // Starts the program; true once it holds its bus name.
    bool start(const QString& display = {})
    {
        program.setProcessEnvironment(home.environment(busAddress, display));
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(QStringLiteral(VELLORA_PROGRAM), QStringList());
        return program.waitForStarted() &&
               QTest::qWaitFor(
                   [this] { return client.interface()->isServiceRegistered(SingleInstance::serviceName); },
                   30000);
    }

    // The running program's own handler of a search result, called directly; its answer comes
    // from the program's event loop, after everything that reached the program before.
    bool openSheet(const QString& relPath)
    {
        QDBusMessage call =
            QDBusMessage::createMethodCall(SingleInstance::serviceName, SearchActivation::objectPath,
                                           SearchActivation::interfaceName, QStringLiteral("OpenSheet"));
        call << relPath;
        const QDBusMessage reply = client.call(call, QDBus::Block, 30000);
        return reply.type() == QDBusMessage::ReplyMessage && reply.arguments().value(0).toBool();
    }

    // The sheet the program remembers as the open one.
    QString rememberedSheet() const
    {
        return QSettings(home.path(QStringLiteral("config/Vellora/Vellora.ini")), QSettings::IniFormat)
            .value(QStringLiteral("lastSheetPath"))
            .toString();
    }

    // Waits for the program to end; true when it ended normally with status 0.
    bool endsNormally()
    {
        return program.waitForFinished(30000) && program.exitStatus() == QProcess::NormalExit &&
               program.exitCode() == 0;
    }

    // Asks the program's only window to close, as a window manager's close button does.
    static bool closeMainWindow(XServer& x)
    {
        const std::optional<QByteArray> found = x.xdotoolOutput(
            {QStringLiteral("search"), QStringLiteral("--classname"), QStringLiteral("^vellora$")});
        const QList<QByteArray> windows = found.value_or(QByteArray()).trimmed().split('\n');
        if (windows.size() != 1 || windows.first().isEmpty())
            return false;
        xcb_connection_t* connection = x.connect();
        const auto atom = [connection](const QByteArray& name) {
            xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
                connection, xcb_intern_atom(connection, 0, quint16(name.size()), name.constData()), nullptr);
            const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_NONE);
            std::free(reply);
            return found;
        };
        xcb_client_message_event_t event = {};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = windows.first().toUInt();
        event.type = atom("WM_PROTOCOLS");
        event.data.data32[0] = atom("WM_DELETE_WINDOW");
        event.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(connection, 0, event.window, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&event));
        return xcb_flush(connection) > 0;
    }

    // A call to the desktop search's provider, which the bus starts on the first one.
    QDBusMessage search(const QString& method, const QVariantList& arguments)
    {
        QDBusMessage call = QDBusMessage::createMethodCall(
            SearchProviderService::serviceName, GnomeSearchProvider::objectPath,
            QStringLiteral("org.gnome.Shell.SearchProvider2"), method);
        call.setArguments(arguments);
        return client.call(call, QDBus::Block, 30000);
    }

    // Waits until the provider finds both sheets in the index the program writes.
    bool bothSheetsFound()
    {
        return QTest::qWaitFor(
            [this] {
                return search(QStringLiteral("GetInitialResultSet"), {QStringList{QStringLiteral("list")}})
                           .arguments()
                           .value(0)
                           .toStringList()
                           .size() == 2;
            },
            30000);
    }

    void activate(const QString& relPath)
    {
        const QDBusMessage reply =
            search(QStringLiteral("ActivateResult"), {relPath, QStringList{QStringLiteral("list")}, 0u});
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    }

    ProgramHome home;
    QProcess bus;
    QString busAddress;
    QDBusConnection client{QString()};
    QProcess program;
};

TEST_F(RunningProgramTest, ADesktopSearchResultOpensTheSheetInTheRunningProgram)
{
    ASSERT_TRUE(start());
    ASSERT_TRUE(bothSheetsFound());
    // Twice, so that neither can be the sheet the program opened by itself.
    for (const QString& relPath : {QStringLiteral("Beta.md"), QStringLiteral("Alfa.md")}) {
        SCOPED_TRACE(relPath.toStdString());
        activate(relPath);
        EXPECT_TRUE(QTest::qWaitFor([&] { return rememberedSheet() == relPath; }, 30000))
            << rememberedSheet().toStdString();
    }
    EXPECT_FALSE(openSheet(QStringLiteral("Nic.md"))) << "no such sheet";

    program.terminate();
    EXPECT_TRUE(endsNormally());
}

TEST_F(RunningProgramTest, ADesktopSearchResultStartsTheProgramAndOpensTheSheet)
{
    // A first run writes the index and ends remembering Alfa, which the next start reopens.
    ASSERT_TRUE(start());
    ASSERT_TRUE(openSheet(QStringLiteral("Alfa.md")));
    ASSERT_TRUE(bothSheetsFound());
    program.terminate();
    ASSERT_TRUE(endsNormally());
    ASSERT_EQ(rememberedSheet(), QStringLiteral("Alfa.md"));

    activate(QStringLiteral("Beta.md"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return rememberedSheet() == QStringLiteral("Beta.md"); }, 30000))
        << rememberedSheet().toStdString();
    EXPECT_TRUE(client.interface()->isServiceRegistered(SingleInstance::serviceName)) << "started by the bus";
}

// A sheet made and typed in the program reaches the desktop's search with no change from
// outside the program: its own saves set off no scan of the library.
TEST_F(RunningProgramTest, ASheetCreatedAndTypedInTheProgramIsFoundByTheDesktopSearch)
{
    XServer x;
    if (!x.ok())
        GTEST_SKIP() << "Xvfb or xdotool is not installed";
    ASSERT_TRUE(start(x.display()));
    ASSERT_TRUE(bothSheetsFound());
    ASSERT_TRUE(openSheet(QStringLiteral("Beta.md")));
    ASSERT_TRUE(x.xdotool({QStringLiteral("key"), QStringLiteral("ctrl+n")}));
    ASSERT_TRUE(x.xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"),
                           QStringLiteral("Zlatovlaska")}));
    // A round trip through the program's event loop: the keys have reached the editor.
    ASSERT_TRUE(openSheet(QStringLiteral("Alfa.md")));
    const auto found = [this] {
        return search(QStringLiteral("GetInitialResultSet"), {QStringList{QStringLiteral("zlatovlaska")}})
            .arguments()
            .value(0)
            .toStringList();
    };
    // A limit for a test that fails, not a figure to meet: a busy machine may take its time.
    EXPECT_TRUE(QTest::qWaitFor([&] { return found().size() == 1; }, 120000))
        << found().join(' ').toStdString();
    EXPECT_FALSE(home.read(QStringLiteral("Documents/Vellora/Beta.md")).contains("Zlatovlaska"))
        << "typed into a new sheet";

    program.terminate();
    EXPECT_TRUE(endsNormally());
}

// Typing, then ending at once: the edit is still waiting for its save when the program ends.
TEST_F(RunningProgramTest, APendingEditIsWrittenWhenTheProgramQuitsOrIsTerminated)
{
    XServer x;
    if (!x.ok())
        GTEST_SKIP() << "Xvfb or xdotool is not installed";
    struct Case {
        const char* name;
        QString typed;
        std::function<void()> end;
    };
    // Lower-case letters: xdotool types a capital by pressing Shift with it, and on a busy
    // display the first capital can come without its Shift or not at all.
    const Case cases[] = {
        {"the quit key", QStringLiteral("konec"),
         [&x] {
             ASSERT_TRUE(x.xdotool({QStringLiteral("key"), QStringLiteral("ctrl+q")}));
         }},
        {"closing the window", QStringLiteral("zavreno"), [&x] { ASSERT_TRUE(closeMainWindow(x)); }},
        {"SIGTERM", QStringLiteral("signal"), [this] { program.terminate(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(start(x.display()));
        ASSERT_TRUE(openSheet(QStringLiteral("Beta.md")));
        // A round trip first: what the opening posted (the editor taking the keyboard) is done.
        ASSERT_TRUE(openSheet(QStringLiteral("Beta.md")));
        ASSERT_TRUE(
            x.xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), c.typed}));
        // A round trip through the program's event loop: the keys have reached the editor.
        ASSERT_TRUE(openSheet(QStringLiteral("Beta.md")));
        c.end();
        ASSERT_TRUE(endsNormally());
        EXPECT_TRUE(home.read(QStringLiteral("Documents/Vellora/Beta.md")).contains(c.typed.toUtf8()))
            << home.read(QStringLiteral("Documents/Vellora/Beta.md")).toStdString();
    }
}

// Another program (a test tool, a desktop helper) destroys the settings window without asking
// it to close: the keys open it again.
TEST_F(RunningProgramTest, TheSettingsWindowOpensAgainAfterAnotherProgramDestroyedIt)
{
    XServer x;
    if (!x.ok())
        GTEST_SKIP() << "Xvfb or xdotool is not installed";
    ASSERT_TRUE(start(x.display()));
    ASSERT_TRUE(openSheet(QStringLiteral("Beta.md")));
    const auto settingsWindows = [&x] {
        const QByteArray found = x.xdotoolOutput({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                  QStringLiteral("--name"), QStringLiteral("^Nastavení$")})
                                     .value_or(QByteArray())
                                     .trimmed();
        return found.isEmpty() ? QList<QByteArray>() : found.split('\n');
    };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(x.xdotool({QStringLiteral("key"), QStringLiteral("ctrl+comma")}));
        ASSERT_TRUE(QTest::qWaitFor([&] { return settingsWindows().size() == 1; }, 10000));
        ASSERT_TRUE(
            x.xdotool({QStringLiteral("windowclose"), QString::fromLatin1(settingsWindows().first())}));
        ASSERT_TRUE(QTest::qWaitFor([&] { return settingsWindows().isEmpty(); }, 10000));
        // A round trip through the program's event loop: it has seen the window go.
        ASSERT_TRUE(openSheet(QStringLiteral("Beta.md")));
    }
    program.terminate();
    EXPECT_TRUE(endsNormally());
}

} // namespace

namespace {

struct ProgramRun {
    int status = -1;
    QString out;
    QString err;
};

// The program started with `arguments` and no display of any kind, as from a terminal over ssh.
ProgramRun runWithoutDisplay(const QStringList& arguments)
{
    ProgramHome home;
    QProcessEnvironment environment = home.environment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(name));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(VELLORA_PROGRAM), arguments);
    ProgramRun run;
    if (!program.waitForFinished(30000)) {
        program.kill();
        program.waitForFinished();
        return run;
    }
    run.status = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    run.out = QString::fromUtf8(program.readAllStandardOutput());
    run.err = QString::fromUtf8(program.readAllStandardError());
    return run;
}

} // namespace

TEST(CommandLineProgramTest, HelpAndVersionPrintWithoutADisplayAndAnythingElseIsRefused)
{
    for (const QString& option : {QStringLiteral("--help"), QStringLiteral("-h")}) {
        const ProgramRun help = runWithoutDisplay({option});
        EXPECT_EQ(help.status, 0) << help.err.toStdString();
        EXPECT_TRUE(help.out.contains(QStringLiteral("new-sheet"))) << help.out.toStdString();
        EXPECT_TRUE(help.out.contains(QStringLiteral("--version")));
    }
    const ProgramRun version = runWithoutDisplay({QStringLiteral("--version")});
    EXPECT_EQ(version.status, 0) << version.err.toStdString();
    EXPECT_EQ(version.out.trimmed(), QStringLiteral("Vellora ") + QStringLiteral(VELLORA_VERSION));

    // A word the program does not know never starts it: the usage goes to standard error.
    for (const QStringList& arguments :
         {QStringList{QStringLiteral("nonsense")}, QStringList{QStringLiteral("--nonsense")},
          QStringList{QStringLiteral("--help"), QStringLiteral("extra")},
          QStringList{QStringLiteral("-style")}}) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        const ProgramRun refused = runWithoutDisplay(arguments);
        EXPECT_EQ(refused.status, 2);
        EXPECT_TRUE(refused.out.isEmpty());
        EXPECT_TRUE(refused.err.contains(arguments.first())) << refused.err.toStdString();
        EXPECT_TRUE(refused.err.contains(QStringLiteral("vellora --help")));
    }
}
