/*
 * Sends search calls over a private D-Bus daemon and checks what comes back and what gets opened.
 * The store feeds the indexer, which writes an index file; the service answers from that file on
 * one connection, the calls are made from another, and a chosen result travels on to the
 * activation object on a third, which notes the path in a list. All of it runs in one process, so
 * waiting must keep the event loop turning.
 */
#include "library/LibraryLock.h"
#include "lock/PrivateBus.h"
#include "platform/KeychainFixture.h"
#include "platform/SingleInstance.h"
#include "support/LibraryFixture.h"
#include "system/SearchActivation.h"
#include "system/SearchProviderService.h"
#include "system/SpotlightIndexer.h"

#include <QDBusInterface>
#include <QDBusPendingCallWatcher>
#include <QDBusReply>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The desktop's search as GNOME Shell and KRunner call it, on a bus of the test's own: the
// provider process, the running program and the desktop are three connections.
class SearchProvidersTest : public LibraryFixture {
protected:
    void SetUp() override
    {
        LibraryFixture::SetUp();
        if (bus.address.isEmpty())
            GTEST_SKIP() << "dbus-daemon is not installed";
        // The word kapitola is in the title of this sheet and just in the text of the other, which
        // lets the first test check the ranking.
        writeFile(QStringLiteral("Kniha/kapitola.md"), "# Kapitola první\n\nDrak spal pod **horou**.\n");
        writeFile(QStringLiteral("Tajné.md"), "# Tajné\n\nKapitola o modrásku.\n");
        startStore();
        ASSERT_TRUE(store->libraryLock().setupLock(QStringLiteral("heslo123"), {}, false));
        indexer.follow(store.get());
        indexer.reindex(*store);
        indexer.waitForWrites();

        // Objects go on the bus before the name is taken, so whoever sees the name can already
        // call them.
        ASSERT_TRUE(service.registerObjects());
        ASSERT_TRUE(providerBus.registerService(SearchProviderService::serviceName));
        ASSERT_TRUE(activation.registerOn(appBus));
        ASSERT_TRUE(appBus.registerService(SingleInstance::serviceName));
    }

    // Calls without blocking, so the objects of this same process can answer.
    QDBusMessage call(const QString& path, const QString& interface, const QString& method,
                      const QVariantList& arguments)
    {
        QDBusMessage message =
            QDBusMessage::createMethodCall(SearchProviderService::serviceName, path, interface, method);
        message.setArguments(arguments);
        QDBusPendingCallWatcher watcher(desktop.asyncCall(message));
        // If no reply comes within the minute, the message returned is no proper reply, which is
        // why the helpers below check its type.
        EXPECT_TRUE(QTest::qWaitFor([&] { return watcher.isFinished(); }, 60000));
        return watcher.reply();
    }
    QStringList gnome(const QString& method, const QVariantList& arguments)
    {
        const QDBusMessage reply = call(GnomeSearchProvider::objectPath,
                                        QStringLiteral("org.gnome.Shell.SearchProvider2"), method, arguments);
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        return reply.arguments().value(0).toStringList();
    }
    QStringList runnerIds(const QString& query)
    {
        const QDBusMessage reply = call(KRunnerProvider::objectPath, QStringLiteral("org.kde.krunner1"),
                                        QStringLiteral("Match"), {query});
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        KRunnerMatches matches;
        // The array of structs arrives still packed as a QDBusArgument and must be unpacked with
        // the stream operator.
        reply.arguments().value(0).value<QDBusArgument>() >> matches;
        QStringList ids;
        for (const KRunnerMatch& match : matches) {
            ids << match.id;
            // Collected across calls and not cleared in between: index 0 is the first match of the
            // first query that had one.
            subtexts << match.properties.value(QStringLiteral("subtext")).toString();
        }
        return ids;
    }

    // The order of members matters: the connections are made from the bus, and the service takes
    // its path from the indexer, so each must stand after what it uses.
    PrivateBus bus;
    MemoryKeychain keychain;
    QTemporaryDir data;
    SpotlightIndexer indexer{data.filePath(QStringLiteral("search-index.json"))};
    QDBusConnection providerBus = bus.connect(QStringLiteral("provider"));
    QDBusConnection appBus = bus.connect(QStringLiteral("app"));
    QDBusConnection desktop = bus.connect(QStringLiteral("desktop"));
    SearchProviderService service{providerBus, indexer.indexPath()};
    QStringList opened;
    SearchActivation activation{[this](const QString& relPath) {
        // Returning false refuses a path for which sheetAt() gives nothing, and such a path is not
        // noted.
        if (!SearchActivation::sheetAt(*store, relPath))
            return false;
        opened << relPath;
        return true;
    }};
    QStringList subtexts;
};

TEST_F(SearchProvidersTest, BothProvidersFindTheSheetAndAResultOpensItInTheRunningProgram)
{
    const QString id = QStringLiteral("Kniha/kapitola.md");
    EXPECT_EQ(gnome(QStringLiteral("GetInitialResultSet"), {QStringList{QStringLiteral("kapitola")}}),
              (QStringList{id, QStringLiteral("Tajné.md")}))
        << "title matches first";
    // The text has horou and not hora, so the second term matches neither sheet, although the
    // first matches both.
    EXPECT_EQ(gnome(QStringLiteral("GetSubsearchResultSet"),
                    {QStringList{id, QStringLiteral("Tajné.md")},
                     QStringList{QStringLiteral("kapitola"), QStringLiteral("HORA")}}),
              QStringList())
        << "every term must match";
    EXPECT_EQ(gnome(QStringLiteral("GetSubsearchResultSet"),
                    {QStringList{id, QStringLiteral("Tajné.md")},
                     QStringList{QStringLiteral("prvni"), QStringLiteral("HOROU")}}),
              QStringList{id})
        << "case and accents are ignored";
    EXPECT_EQ(runnerIds(QStringLiteral("kapitola první")), QStringList{id});
    EXPECT_EQ(subtexts.value(0), QStringLiteral("Drak spal pod horou."));

    const QDBusMessage metas =
        call(GnomeSearchProvider::objectPath, QStringLiteral("org.gnome.Shell.SearchProvider2"),
             QStringLiteral("GetResultMetas"), {QStringList{id, QStringLiteral("nic.md")}});
    SearchResultMetas list;
    metas.arguments().value(0).value<QDBusArgument>() >> list;
    ASSERT_EQ(list.size(), 1) << "an unknown id has no meta";
    EXPECT_EQ(list.first().value(QStringLiteral("name")).toString(), QStringLiteral("Kapitola první"));
    EXPECT_EQ(list.first().value(QStringLiteral("description")).toString(),
              QStringLiteral("Drak spal pod horou."));

    // The last argument is written 0u because the interface wants an unsigned 32-bit number; a
    // plain 0 would go out as a signed one.
    call(GnomeSearchProvider::objectPath, QStringLiteral("org.gnome.Shell.SearchProvider2"),
         QStringLiteral("ActivateResult"), {id, QStringList{QStringLiteral("kapitola")}, 0u});
    // The reply to the call does not tell that the program has already acted, so the test waits
    // for the path to turn up.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !opened.isEmpty(); }, 60000));
    EXPECT_EQ(opened, QStringList{id});
    call(KRunnerProvider::objectPath, QStringLiteral("org.kde.krunner1"), QStringLiteral("Run"),
         {QStringLiteral("Tajné.md"), QString()});
    EXPECT_TRUE(QTest::qWaitFor([&] { return opened.size() == 2; }, 60000));
    EXPECT_EQ(opened.value(1), QStringLiteral("Tajné.md"));
}

TEST_F(SearchProvidersTest, ALockedSheetIsFoundNoMore)
{
    // Proves that the word is found before the lock, so the empty results later mean something. It
    // also has the service answer from the old index, which it must not go on using.
    ASSERT_EQ(runnerIds(QStringLiteral("modrásku")), QStringList{QStringLiteral("Tajné.md")});
    store->libraryLock().lock(sheetAt(QStringLiteral("Tajné.md")));
    indexer.waitForWrites();

    EXPECT_EQ(gnome(QStringLiteral("GetInitialResultSet"), {QStringList{QStringLiteral("modrásku")}}),
              QStringList());
    EXPECT_EQ(runnerIds(QStringLiteral("modrásku")), QStringList());
    EXPECT_EQ(runnerIds(QStringLiteral("Tajné")), QStringList());
    QFile index(indexer.indexPath());
    ASSERT_TRUE(index.open(QIODevice::ReadOnly));
    EXPECT_FALSE(QString::fromUtf8(index.readAll()).contains(QStringLiteral("modrásk")));

    // A stale id from an earlier search opens nothing.
    call(GnomeSearchProvider::objectPath, QStringLiteral("org.gnome.Shell.SearchProvider2"),
         QStringLiteral("ActivateResult"), {QStringLiteral("Tajné.md"), QStringList(), 0u});
    // Nothing can be waited for when nothing should happen, so a fixed time gives a wrong
    // activation the chance to arrive.
    QTest::qWait(200);
    EXPECT_TRUE(opened.isEmpty());
}

} // namespace
