/*
 * Runs HTTP requests through libcurl's multi interface on the Qt event loop. libcurl says through
 * callbacks which sockets and which timeout it wants; the notifiers and the timer lead back into
 * act(), which lets libcurl work and then collects the results. The header and body callbacks only
 * store what arrived, and the receivers hear of it once libcurl has returned. Each transfer keeps
 * the first failure recorded and gives back its curl handle when it finishes, is aborted or is
 * destroyed.
 */
#include "platform/HttpClient.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <curl/curl.h>
#include <mutex>
#include <openssl/x509_vfy.h>

namespace {

CURLM* multiOf(void* multi)
{
    return static_cast<CURLM*>(multi);
}

CURL* easyOf(void* easy)
{
    return static_cast<CURL*>(easy);
}

// The reason of a certificate the system's store does not vouch for, from OpenSSL's verdict.
QString certificateReason(long verdict, const QString& host)
{
    switch (verdict) {
    case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
    case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN:
        return QCoreApplication::translate("HttpClient",
                                           "certifikát webu si podepsal web sám, není důvěryhodný");
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
    case X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE:
        return QCoreApplication::translate("HttpClient",
                                           "vydavatel certifikátu webu není mezi důvěryhodnými");
    case X509_V_ERR_CERT_HAS_EXPIRED:
        return QCoreApplication::translate("HttpClient", "platnost certifikátu webu skončila");
    case X509_V_ERR_CERT_NOT_YET_VALID:
        return QCoreApplication::translate("HttpClient", "certifikát webu ještě neplatí");
    case X509_V_ERR_CERT_REVOKED:
        return QCoreApplication::translate("HttpClient", "certifikát webu byl zneplatněn");
    case X509_V_ERR_HOSTNAME_MISMATCH:
    case X509_V_OK:
        // curl checks the name itself, after OpenSSL found the chain good.
        return QCoreApplication::translate("HttpClient", "certifikát webu nepatří adrese %1").arg(host);
    default:
        return QCoreApplication::translate("HttpClient", "certifikát webu není důvěryhodný (%1)")
            .arg(QString::fromUtf8(X509_verify_cert_error_string(verdict)));
    }
}

} // namespace

// libcurl's callbacks: C functions that reach the client and its transfers.
struct HttpCallbacks {
    static int socket(CURL*, curl_socket_t socket, int what, void* client, void*)
    {
        static_cast<HttpClient*>(client)->watch(int(socket), what);
        return 0;
    }

    static int timer(CURLM*, long timeoutMs, void* client)
    {
        auto* self = static_cast<HttpClient*>(client);
        // A negative timeout means that libcurl wants no timer. Zero means at once, but still goes
        // through the timer, since libcurl must not be re-entered from its own callback. The cap
        // of one day, 86,400,000 ms, keeps the value within an int.
        if (timeoutMs < 0)
            self->m_timer.stop();
        else
            self->m_timer.start(int(std::min<long>(timeoutMs, 24 * 3600 * 1000)));
        return 0;
    }

    // libcurl hands over one whole header line per call. Returning any number but `bytes` makes it
    // break off the transfer with a write error, so the real reason is recorded first and end()
    // keeps it.
    static size_t header(char* data, size_t size, size_t count, void* transfer)
    {
        auto* self = static_cast<HttpTransfer*>(transfer);
        const size_t bytes = size * count;
        // Restarted by whatever arrives, so the limit applies to silence and not to the length of
        // the whole transfer.
        self->m_idle.start();
        switch (self->m_head.line(QByteArrayView(data, qsizetype(bytes)))) {
        case Http::HeadReader::Result::more:
            return bytes;
        case Http::HeadReader::Result::complete:
            // Only noted here; deliver() announces the head after libcurl has returned.
            self->m_headDone = true;
            self->m_answer.status = self->m_head.status();
            self->m_answer.headers = self->m_head.headers();
            return bytes;
        case Http::HeadReader::Result::tooLong:
            self->fail(
                Http::Failure::headersTooLong,
                QCoreApplication::translate("HttpClient", "web poslal příliš dlouhé hlavičky odpovědi"));
            return 0;
        case Http::HeadReader::Result::unreadable:
            break;
        }
        self->fail(Http::Failure::unreadable,
                   QCoreApplication::translate("HttpClient", "web neodpověděl srozumitelně (HTTP)"));
        return 0;
    }

    static size_t body(char* data, size_t size, size_t count, void* transfer)
    {
        auto* self = static_cast<HttpTransfer*>(transfer);
        const size_t bytes = size * count;
        self->m_idle.start();
        // A streamed body waits in m_pending until the next deliver() empties it; any other grows
        // in the answer until the end.
        QByteArray& kept = self->m_request.streamed ? self->m_pending : self->m_answer.body;
        // Tested before appending, so the kept body never exceeds the cap. With a cap of 1,048,576
        // and 1,048,000 bytes kept, a piece of 1,000 fails, while one of 576 just fits.
        if (!self->m_request.streamed && kept.size() + qsizetype(bytes) > self->m_request.answerCap) {
            self->fail(Http::Failure::tooLarge, tooLarge(self->m_request.answerCap));
            return 0;
        }
        kept.append(data, qsizetype(bytes));
        return bytes;
    }

    static int progress(void* transfer, curl_off_t, curl_off_t, curl_off_t, curl_off_t up)
    {
        auto* self = static_cast<HttpTransfer*>(transfer);
        // libcurl calls this even when nothing moves, so only a changed upload count restarts the
        // idle clock. Without it a long upload would time out, as no answer arrives meanwhile.
        if (up != self->m_lastUp) {
            self->m_lastUp = up;
            self->m_idle.start();
        }
        return 0;
    }

    static QString tooLarge(qsizetype cap)
    {
        return QCoreApplication::translate("HttpClient", "odpověď webu je větší než %1 MB")
            .arg(cap / (1024 * 1024));
    }
};

HttpClient::HttpClient(QObject* parent) : QObject(parent)
{
    static std::once_flag initialised;
    // The global set-up has to come before any handle and is done once per process, however many
    // clients there are.
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    m_multi = curl_multi_init();
    curl_multi_setopt(multiOf(m_multi), CURLMOPT_SOCKETFUNCTION, &HttpCallbacks::socket);
    curl_multi_setopt(multiOf(m_multi), CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(multiOf(m_multi), CURLMOPT_TIMERFUNCTION, &HttpCallbacks::timer);
    curl_multi_setopt(multiOf(m_multi), CURLMOPT_TIMERDATA, this);
    m_timer.setSingleShot(true);
    // CURL_SOCKET_TIMEOUT tells libcurl that no socket is ready and only time has passed.
    connect(&m_timer, &QTimer::timeout, this, [this] { act(CURL_SOCKET_TIMEOUT, 0); });
}

HttpClient::~HttpClient()
{
    // Walks a copy, because release() takes the transfer out of m_running. The easy handles have
    // to leave the multi handle before it is cleaned up.
    for (const QPointer<HttpTransfer>& transfer : QList(m_running)) {
        if (transfer)
            transfer->release();
    }
    m_running.clear();
    curl_multi_cleanup(multiOf(m_multi));
    // Comes after the cleanup, during which libcurl may still call watch() for connections it
    // closes.
    for (const Socket& socket : std::as_const(m_sockets)) {
        delete socket.read;
        delete socket.write;
    }
}

// The transfer is a child of the client and deletes itself after its end, so whoever keeps the
// pointer longer has to guard it.
HttpTransfer* HttpClient::send(const Http::Request& request)
{
    auto* transfer = new HttpTransfer(this, request);
    if (transfer->start()) {
        m_running.append(transfer);
    } else {
        // Said once the caller had the chance to connect.
        QMetaObject::invokeMethod(transfer, &HttpTransfer::finish, Qt::QueuedConnection);
    }
    return transfer;
}

void HttpClient::watch(int socket, int what)
{
    if (what == CURL_POLL_REMOVE) {
        // The entry goes at once, though the notifiers are deleted later: the system may give the
        // same number to the next socket, which then starts with notifiers of its own.
        const Socket gone = m_sockets.take(socket);
        // The notifier may be the one whose signal is being handled.
        for (QSocketNotifier* notifier : {gone.read, gone.write}) {
            if (notifier) {
                notifier->setEnabled(false);
                notifier->deleteLater();
            }
        }
        return;
    }
    Socket& watched = m_sockets[socket];
    // Made on first use and afterwards only switched on and off, as libcurl changes its mind many
    // times during a transfer.
    const auto notifier = [&](QSocketNotifier*& slot, QSocketNotifier::Type type, int flag) {
        if (!slot) {
            slot = new QSocketNotifier(qintptr(socket), type, this);
            connect(slot, &QSocketNotifier::activated, this, [this, socket, flag] { act(socket, flag); });
        }
        slot->setEnabled(true);
    };
    if (what == CURL_POLL_IN || what == CURL_POLL_INOUT)
        notifier(watched.read, QSocketNotifier::Read, CURL_CSELECT_IN);
    else if (watched.read)
        watched.read->setEnabled(false);
    // A socket is writable most of the time, so a write notifier left on after CURL_POLL_OUT
    // turned into CURL_POLL_IN would keep firing with nothing to send.
    if (what == CURL_POLL_OUT || what == CURL_POLL_INOUT)
        notifier(watched.write, QSocketNotifier::Write, CURL_CSELECT_OUT);
    else if (watched.write)
        watched.write->setEnabled(false);
}

// The callbacks above run inside curl_multi_socket_action; collect() follows when it is over. A
// ready socket and an expired timer both come this way.
void HttpClient::act(int socket, int flags)
{
    int running = 0;
    curl_multi_socket_action(multiOf(m_multi), curl_socket_t(socket), flags, &running);
    collect();
}

void HttpClient::collect()
{
    // What the callbacks gathered is handed out only here, outside libcurl: a receiver may
    // abort its transfer or start another.
    const QPointer<HttpClient> self(this);
    // A copy again, as receivers may change m_running. They may even delete the client, hence the
    // check of `self` before any member is touched.
    for (const QPointer<HttpTransfer>& transfer : QList(m_running)) {
        if (transfer)
            transfer->deliver();
        if (!self)
            return;
    }
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multiOf(m_multi), &left)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        // The private pointer is the transfer that start() stored in the handle. The result is
        // copied out before end(), which frees the handle, and with it the message may become
        // invalid.
        void* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        const CURLcode code = message->data.result;
        static_cast<HttpTransfer*>(transfer)->end(int(code));
        if (!self)
            return;
    }
}

// Removing null as well clears out the entries of transfers that have been deleted meanwhile.
void HttpClient::drop(HttpTransfer* transfer)
{
    m_running.removeAll(transfer);
    m_running.removeAll(nullptr);
}

HttpTransfer::HttpTransfer(HttpClient* client, const Http::Request& request)
    : QObject(client), m_client(client), m_request(request)
{
    m_idle.setSingleShot(true);
    m_idle.setInterval(m_request.idleTimeoutMs);
    // This runs from the event loop and not from a libcurl callback, so finish() can remove the
    // handle right away.
    connect(&m_idle, &QTimer::timeout, this, [this] {
        if (m_finished)
            return;
        fail(Http::Failure::timeout, QCoreApplication::translate("HttpClient", "server neodpověděl včas"));
        finish();
    });
}

HttpTransfer::~HttpTransfer()
{
    release();
}

// False means that the failure is already recorded and no handle is left; send() then has finish()
// report it. The address checks come before the handle is made.
bool HttpTransfer::start()
{
    const QUrl& url = m_request.url;
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("https") && scheme != QLatin1String("http"))) {
        fail(Http::Failure::refused, QCoreApplication::translate("HttpClient", "adresa není platná"));
        return false;
    }
    if (!m_request.plainHttpAnywhere && !Http::isSafeAddress(url)) {
        fail(Http::Failure::refused,
             QCoreApplication::translate("HttpClient",
                                         "nešifrované spojení (http) je dovolené jen s tímto počítačem"));
        return false;
    }

    CURL* easy = curl_easy_init();
    m_easy = easy;
    // libcurl writes into this buffer for as long as the handle lives, so it is a member and must
    // not be resized or reassigned before release().
    m_errorText = QByteArray(CURL_ERROR_SIZE, '\0');
    curl_easy_setopt(easy, CURLOPT_URL, url.toEncoded().constData());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect comes back to the caller as an ordinary answer. If libcurl followed it, the
    // checks above would have covered the first address only.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, m_errorText.data());
    // Every coding libcurl reads is asked for, and read: the caps count the decoded bytes.
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    // The head reader is thus spared a proxy's answer to CONNECT, which would otherwise come
    // before the web's own head.
    curl_easy_setopt(easy, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &HttpCallbacks::header);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpCallbacks::body);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &HttpCallbacks::progress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
    // Progress is off by default, and the callback that watches the upload would not be called.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    // Lets libcurl refuse an answer by its announced length, before the body is read. The count in
    // the body callback still covers answers that announce none or grow when decoded.
    if (!m_request.streamed)
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(m_request.answerCap));
    if (Http::isLoopbackHost(url.host()))
        curl_easy_setopt(easy, CURLOPT_PROXY, "");
    if (!m_request.extraAuthorities.isEmpty()) {
        // CURL_BLOB_COPY makes libcurl take its own copy, so this local struct may go at the end
        // of the block.
        curl_blob authorities{m_request.extraAuthorities.data(), size_t(m_request.extraAuthorities.size()),
                              CURL_BLOB_COPY};
        curl_easy_setopt(easy, CURLOPT_CAINFO_BLOB, &authorities);
    }

    const QByteArray method = m_request.method.toUpper();
    // POST, PUT and PATCH count as having a body even when it is empty, so that a length of 0 is
    // announced.
    const bool sendsBody =
        !m_request.body.isEmpty() || method == "POST" || method == "PUT" || method == "PATCH";
    // HEAD needs its own option: sent merely as a custom word, it would leave libcurl waiting for
    // a body that never comes.
    if (method == "HEAD")
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    else if (method != "GET" && method != "POST")
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.constData());
    // CURLOPT_POST brings in the sending of a body, while CURLOPT_CUSTOMREQUEST replaces only the
    // word: a PUT goes out as a POST named PUT.
    if (sendsBody) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // The size is given because the body may contain zero bytes, at which libcurl would
        // otherwise stop. The bytes themselves are not copied: m_request.body has to stay
        // unchanged until the handle is gone.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(m_request.body.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, m_request.body.constData());
    }

    curl_slist* list = nullptr;
    bool agent = false;
    bool contentType = false;
    for (const auto& [name, rawValue] : std::as_const(m_request.headers)) {
        const QByteArray lower = name.toLower();
        // libcurl works these out from the address, the body and the connection; a second value
        // from the caller could contradict them.
        if (lower == "host" || lower == "content-length" || lower == "connection" || lower == "expect")
            continue;
        agent = agent || lower == "user-agent";
        contentType = contentType || lower == "content-type";
        // A line break in a value (a file name may hold one) would start a header of its own.
        QByteArray value = rawValue;
        value.replace('\r', ' ').replace('\n', ' ');
        // libcurl sends a header without a value only when its name ends in a semicolon: "X-Note;"
        // goes out as "X-Note:", whereas "X-Note:" in the list would mean leaving it out.
        const QByteArray line = value.trimmed().isEmpty() ? name + ';' : name + ": " + value;
        list = curl_slist_append(list, line.constData());
    }
    if (!agent)
        list = curl_slist_append(list, "User-Agent: Vellora");
    // libcurl would announce a form's type on a body without one, and wait for a
    // "100 Continue" before a large body.
    if (sendsBody && !contentType)
        list = curl_slist_append(list, "Content-Type:");
    // A name with a colon and nothing after it removes the header that libcurl would add itself.
    list = curl_slist_append(list, "Expect:");
    // libcurl keeps the pointer and does not copy the list, so it is freed only in release(),
    // after the handle.
    m_headerList = list;
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, list);

    // Started before the request is added, so looking up the host and connecting fall under the
    // limit too.
    m_idle.start();
    // Adding sends nothing yet: libcurl asks for its timer, and the work begins from the event
    // loop, after the caller had time to connect to the signals.
    if (curl_multi_add_handle(multiOf(m_client->m_multi), easy) != CURLM_OK) {
        fail(Http::Failure::connection, QCoreApplication::translate("HttpClient", "požadavek nejde odeslat"));
        release();
        return false;
    }
    return true;
}

void HttpTransfer::deliver()
{
    if (m_finished)
        return;
    // Any receiver may abort or delete the transfer, so both are checked after a signal before a
    // member is used again.
    const QPointer<HttpTransfer> self(this);
    // Head and body often arrive in one round of libcurl; the head is announced first, and only
    // once.
    if (m_headDone && !m_headAnnounced) {
        m_headAnnounced = true;
        emit headReceived();
        if (!self || m_finished)
            return;
    }
    // The buffer is emptied before the signal goes out, so a call from within the receiver cannot
    // hand out the same bytes twice.
    if (m_request.streamed && !m_pending.isEmpty())
        emit bodyReceived(std::exchange(m_pending, QByteArray()));
}

void HttpTransfer::end(int code)
{
    const QPointer<HttpTransfer> self(this);
    if (code == CURLE_OK) {
        // What the callbacks kept for a streamed body goes out before the end.
        deliver();
        if (!self || m_finished)
            return;
        // If the reader never reported a complete head, the status comes from libcurl and the
        // headers are those read so far.
        if (!m_headDone) {
            long status = 0;
            curl_easy_getinfo(easyOf(m_easy), CURLINFO_RESPONSE_CODE, &status);
            m_answer.status = int(status);
            m_answer.headers = m_head.headers();
        }
        finish();
        return;
    }
    // A callback that refused data has already given its reason, which says more than the write
    // error libcurl reports for it.
    if (m_answer.failure != Http::Failure::none) {
        finish();
        return;
    }
    // The buffer starts out full of zeros, so the text is empty when libcurl has written nothing.
    const QString detail = QString::fromUtf8(m_errorText.constData()).trimmed();
    switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
        fail(Http::Failure::timeout, QCoreApplication::translate("HttpClient", "server neodpověděl včas"));
        break;
    case CURLE_PEER_FAILED_VERIFICATION: {
        // The curl code says only that verification failed; OpenSSL's verdict tells an expired
        // certificate from an unknown issuer.
        long verdict = 0;
        curl_easy_getinfo(easyOf(m_easy), CURLINFO_SSL_VERIFYRESULT, &verdict);
        fail(Http::Failure::certificate, certificateReason(verdict, m_request.url.host()));
        break;
    }
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        fail(Http::Failure::certificate,
             QCoreApplication::translate("HttpClient", "certifikát webu není důvěryhodný (%1)").arg(detail));
        break;
    case CURLE_SSL_CONNECT_ERROR:
        fail(Http::Failure::connection,
             QCoreApplication::translate("HttpClient", "zabezpečené spojení se nepodařilo navázat (%1)")
                 .arg(detail));
        break;
    case CURLE_FILESIZE_EXCEEDED:
        fail(Http::Failure::tooLarge, HttpCallbacks::tooLarge(m_request.answerCap));
        break;
    case CURLE_COULDNT_RESOLVE_HOST:
        fail(Http::Failure::connection,
             QCoreApplication::translate("HttpClient", "adresu %1 nejde najít").arg(m_request.url.host()));
        break;
    case CURLE_COULDNT_RESOLVE_PROXY:
        fail(Http::Failure::connection,
             QCoreApplication::translate("HttpClient", "proxy server nejde najít"));
        break;
    case CURLE_COULDNT_CONNECT:
        fail(Http::Failure::connection, QCoreApplication::translate("HttpClient", "spojení bylo odmítnuto"));
        break;
    case CURLE_PARTIAL_FILE:
    case CURLE_GOT_NOTHING:
        fail(Http::Failure::cutShort,
             QCoreApplication::translate("HttpClient", "web ukončil spojení před koncem odpovědi"));
        break;
    case CURLE_OUT_OF_MEMORY:
        // libcurl keeps a header line whole until its end, up to its own bound.
        if (!m_headDone) {
            fail(Http::Failure::headersTooLong,
                 QCoreApplication::translate("HttpClient", "web poslal příliš dlouhé hlavičky odpovědi"));
            break;
        }
        fail(Http::Failure::connection, detail);
        break;
    // One code covers several causes, so libcurl's text is searched in this order, and a text that
    // matches none of them counts as a connection cut short.
    case CURLE_RECV_ERROR:
        // libcurl says so of a chunked body whose framing is broken, and of a proxy that
        // refused the tunnel.
        if (detail.contains(QLatin1String("CONNECT tunnel"), Qt::CaseInsensitive))
            fail(Http::Failure::connection,
                 QCoreApplication::translate("HttpClient", "proxy server spojení nepropustil (%1)")
                     .arg(detail));
        else if (!m_headDone && detail.contains(QLatin1String("header"), Qt::CaseInsensitive))
            fail(Http::Failure::headersTooLong,
                 QCoreApplication::translate("HttpClient", "web poslal příliš dlouhé hlavičky odpovědi"));
        else if (detail.contains(QLatin1String("chunk"), Qt::CaseInsensitive))
            fail(Http::Failure::unreadable,
                 QCoreApplication::translate("HttpClient", "web neodpověděl srozumitelně (HTTP)"));
        else
            fail(Http::Failure::cutShort,
                 QCoreApplication::translate("HttpClient", "web ukončil spojení před koncem odpovědi"));
        break;
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_BAD_CONTENT_ENCODING:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
        fail(Http::Failure::unreadable,
             QCoreApplication::translate("HttpClient", "web neodpověděl srozumitelně (HTTP)"));
        break;
    // Other codes are shown in libcurl's own words, with its general text for the code when it
    // left no detail.
    default:
        fail(Http::Failure::connection,
             detail.isEmpty() ? QString::fromUtf8(curl_easy_strerror(CURLcode(code))) : detail);
        break;
    }
    finish();
}

// The first failure stays, since later ones tend to be its consequences. This only records: the
// caller still has to finish, or to return a short count to libcurl when inside a callback, where
// the handle must not be removed.
void HttpTransfer::fail(Http::Failure failure, const QString& reason)
{
    if (m_answer.failure != Http::Failure::none)
        return;
    m_answer.failure = failure;
    m_answer.reason = reason;
}

void HttpTransfer::finish()
{
    if (m_finished)
        return;
    // Set first, so that a second call, an abort or a late idle timeout finds the transfer over.
    m_finished = true;
    release();
    // A partial body is dropped, so a receiver cannot take it for the whole answer.
    if (!m_answer.ok()) {
        m_answer.body.clear();
        m_pending.clear();
    }
    emit finished();
    // Deletion waits for the event loop, so receivers can still read the answer in their slots.
    deleteLater();
}

// Ends the transfer as finish() does, but without a signal: the caller who aborts hears nothing
// more.
void HttpTransfer::abort()
{
    if (m_finished)
        return;
    m_finished = true;
    release();
    deleteLater();
}

// The handle leaves the multi handle before it is cleaned up, and the header list it points to is
// freed last. The pointers are cleared, so the destructor may come here again after finish() or
// abort().
void HttpTransfer::release()
{
    m_idle.stop();
    if (m_client)
        m_client->drop(this);
    if (m_easy) {
        if (m_client)
            curl_multi_remove_handle(multiOf(m_client->m_multi), easyOf(m_easy));
        curl_easy_cleanup(easyOf(m_easy));
        m_easy = nullptr;
    }
    if (m_headerList) {
        curl_slist_free_all(static_cast<curl_slist*>(m_headerList));
        m_headerList = nullptr;
    }
}
