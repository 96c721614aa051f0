// A site that answers a connection check without end (a body, chunks or headers that never
// end): the client stops at its caps, holds no more than they allow, and the user reads why
// in the interface language.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTranslator>
#include <gtest/gtest.h>

#include "platform/KeychainFixture.h"
#include "platform/Settings.h"
#include "publishing/PublishTransport.h"
#include "publishing/widgets/PublishSettings.h"
#include "publishing/widgets/PublishTargetEditor.h"
#include "support/PeakMemory.h"

namespace {

// Sends its answer's head and then `filler` again and again, as fast as the client takes it,
// up to `limit` bytes; counts what the client took before it hung up.
class EndlessSite : public QObject {
public:
    EndlessSite(QByteArray head, QByteArray filler) : m_head(std::move(head)), m_filler(std::move(filler))
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                serve(socket);
        });
        m_server.listen(QHostAddress::LocalHost);
    }

    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }

    static constexpr qint64 limit = 256 * 1024 * 1024;
    qint64 sent = 0;
    bool hungUp = false;

private:
    void serve(QTcpSocket* socket)
    {
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            m_request += socket->readAll();
            if (m_started || !m_request.contains("\r\n\r\n"))
                return;
            m_started = true;
            socket->write(m_head);
            pump(socket);
        });
        connect(socket, &QTcpSocket::bytesWritten, socket, [this, socket](qint64 bytes) {
            sent += bytes;
            pump(socket);
        });
        connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
            hungUp = true;
            socket->deleteLater();
        });
    }

    void pump(QTcpSocket* socket)
    {
        while (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < 256 * 1024) {
            if (m_queued >= limit) {
                socket->disconnectFromHost();
                return;
            }
            socket->write(m_filler);
            m_queued += m_filler.size();
        }
    }

    QTcpServer m_server;
    QByteArray m_head;
    QByteArray m_filler;
    QByteArray m_request;
    bool m_started = false;
    qint64 m_queued = 0;
};

// The resident memory's peak since the last reset, in kB; the reset makes the peak the
// present size.
long peakSinceReset()
{
    return PeakMemory::statusKilobytes("VmHWM:");
}

void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

class EndlessAnswerTest : public ::testing::Test {
protected:
    void SetUp() override { Settings::instance().remove(QStringLiteral("publishTargets")); }
    void TearDown() override
    {
        if (translator)
            QCoreApplication::removeTranslator(translator.get());
        Settings::instance().remove(QStringLiteral("publishTargets"));
    }

    MemoryKeychain keychain;
    std::unique_ptr<QTranslator> translator;
};

} // namespace

TEST_F(EndlessAnswerTest, AConnectionCheckAnsweredWithoutEndStopsAtTheCapAndSaysWhy)
{
    const QByteArray line(1024, 'a');
    const QByteArray okHead = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n";
    struct Case {
        const char* name;
        QByteArray head;
        QByteArray filler;
        const char* language;
        const char* message;
        qint64 cap;
    } cases[] = {
        {"a body to the close", okHead + "\r\n{\"name\":\"", line, "cs",
         "Nelze se spojit s webem (odpověď webu je větší než 10 MB).", PublishTransport::answerCap},
        {"chunks without end", okHead + "Transfer-Encoding: chunked\r\n\r\n", "400\r\n" + line + "\r\n", "en",
         "Cannot connect to the site (the site's answer is larger than 10 MB).", PublishTransport::answerCap},
        {"a length larger than the cap", okHead + "Content-Length: 999999999999\r\n\r\n", line, "cs",
         "Nelze se spojit s webem (odpověď webu je větší než 10 MB).", 0},
        {"headers without end", okHead, "X-Vypln: " + line + "\r\n", "cs",
         "Nelze se spojit s webem (web poslal příliš dlouhé hlavičky odpovědi).",
         PublishTransport::headerCap},
        {"one header line without end", okHead + "X-Vypln: ", line, "en",
         "Cannot connect to the site (the site sent headers that are too long).",
         PublishTransport::headerCap},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (translator)
            QCoreApplication::removeTranslator(translator.get());
        translator.reset();
        if (QByteArray(c.language) != "cs") {
            translator = std::make_unique<QTranslator>();
            ASSERT_TRUE(translator->load(QStringLiteral("vellora_") + QString::fromLatin1(c.language),
                                         QStringLiteral(VELLORA_QM_DIR)));
            QCoreApplication::installTranslator(translator.get());
        }
        EndlessSite site(c.head, c.filler);
        PublishSettings pane;
        pane.add();
        PublishTargetEditor* editor = pane.editor();
        ASSERT_TRUE(editor);
        editor->addressField()->setText(site.url());
        editor->userField()->setText(QStringLiteral("jana"));
        editor->secretField()->setText(QStringLiteral("abcd efgh"));
        ASSERT_TRUE(editor->checkButton()->isEnabled());

        const long before = PeakMemory::statusKilobytes("VmRSS:");
        resetPeak();
        QTest::mouseClick(editor->checkButton(), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return editor->statusLabel()->isVisibleTo(editor); }, 60000));
        EXPECT_TRUE(editor->statusLabel()->text().endsWith(QString::fromUtf8(c.message)))
            << editor->statusLabel()->text().toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return site.hungUp; }, 10000)) << "the client hangs up";
        const double grownMegabytes = double(peakSinceReset() - before) / 1024;

        // What the site could send before the client hung up: the cap and what the two
        // sockets' buffers hold on the way.
        constexpr qint64 inFlight = 16 * 1024 * 1024;
        EXPECT_LT(site.sent, c.cap + inFlight);
        if (!PeakMemory::addressSanitizer)
            EXPECT_LT(grownMegabytes, double(c.cap + inFlight) / (1024 * 1024) + 24);
    }
}
