// libFuzzer target for what servers answer: the Messages API's event stream (the same pieces
// and the same failure however the body is cut into network reads), its error bodies, the
// publishing sites' error replies and the update feed (a release read from the feed reads the
// same once written back).
#include "FuzzSupport.h"
#include "assistant/ClaudeClient.h"
#include "assistant/MessageStreamReader.h"
#include "publishing/PublishRequest.h"
#include "system/UpdateChecker.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

struct Stream {
    QStringList pieces;
    std::optional<ClaudeError> failure;
};

Stream readStream(const QByteArray& body, const QList<qsizetype>& cuts)
{
    MessageStreamReader reader;
    Stream out;
    qsizetype from = 0;
    for (const qsizetype cut : cuts) {
        out.pieces += reader.feed(QByteArrayView(body).sliced(from, cut - from));
        from = cut;
    }
    out.pieces += reader.feed(QByteArrayView(body).sliced(from));
    out.pieces += reader.finish();
    out.failure = reader.failure();
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2 || size > FuzzSupport::maxInput)
        return 0;
    // The first two bytes choose the HTTP status and where the network cuts the body.
    const int status = 400 + data[0] % 200;
    const quint8 step = data[1];
    const QByteArray body = FuzzSupport::bytes(data + 2, size - 2);

    QList<qsizetype> cuts;
    for (qsizetype at = 1 + step % 7; at < body.size(); at += 1 + (at * 31 + step) % 13)
        cuts << at;
    const Stream whole = readStream(body, {});
    const Stream cut = readStream(body, cuts);
    if (whole.pieces.join(QString()) != cut.pieces.join(QString()) || whole.failure != cut.failure)
        FuzzSupport::fail("the stream reads differently when cut into other pieces");

    if (ClaudeClient::httpError(status, body).message.isEmpty())
        FuzzSupport::fail("an API error without a sentence");
    for (const char* site : {"WordPress", "Ghost", "Micropub"}) {
        if (Publisher::failure(status, Publisher::parseJson(body), QString::fromLatin1(site))
                .message.isEmpty())
            FuzzSupport::fail("a publishing failure without a sentence");
    }

    if (const std::optional<UpdateChecker::Release> release = UpdateChecker::Release::fromFeed(body)) {
        QJsonObject object{{QStringLiteral("version"), release->version},
                           {QStringLiteral("url"), release->url}};
        if (release->notesCs)
            object.insert(QStringLiteral("notes_cs"), *release->notesCs);
        if (release->notesEn)
            object.insert(QStringLiteral("notes_en"), *release->notesEn);
        if (UpdateChecker::Release::fromFeed(QJsonDocument(object).toJson()) != release)
            FuzzSupport::fail("a release reads differently once written back");
    }
    return 0;
}
