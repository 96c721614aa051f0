/*
 * Decides which addresses a request may use, finds header fields without regard to letter case,
 * and builds an answer's status and fields from the lines of its head. The head reader keeps its
 * place between calls: a status line, then fields, then an empty line that completes the head or,
 * after an interim status, makes it wait for the next status line. Its byte count is never reset,
 * so one reader serves one exchange.
 */
#include "platform/HttpRequest.h"

#include <QHostAddress>

namespace Http {

bool isLoopbackHost(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

bool isSafeAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    if (url.host().isEmpty())
        return false;
    return scheme == QLatin1String("https") ||
           (scheme == QLatin1String("http") && isLoopbackHost(url.host()));
}

std::optional<QByteArray> headerIn(const Headers& headers, const QByteArray& name)
{
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return std::nullopt;
}

void Request::setHeader(const QByteArray& name, const QByteArray& value)
{
    headers.removeIf([&](const auto& field) { return field.first.compare(name, Qt::CaseInsensitive) == 0; });
    headers.append({name, value});
}

std::optional<QByteArray> Request::header(const QByteArray& name) const
{
    return headerIn(headers, name);
}

std::optional<QByteArray> Answer::header(const QByteArray& name) const
{
    return headerIn(headers, name);
}

HeadReader::Result HeadReader::line(QByteArrayView text)
{
    m_bytes += text.size();
    if (m_bytes > headerCap)
        return Result::tooLong;
    while (text.endsWith('\n') || text.endsWith('\r'))
        text.chop(1);
    if (m_complete)
        return Result::more;
    if (!m_inHead) {
        // "HTTP/1.1 200 OK", "HTTP/2 200"
        const QList<QByteArray> parts = text.toByteArray().split(' ');
        bool number = false;
        const int status = parts.value(1).toInt(&number);
        if (!text.startsWith("HTTP/") || !number || status < 100 || status > 999 ||
            parts.value(1).size() != 3)
            return Result::unreadable;
        m_status = status;
        m_headers.clear();
        m_inHead = true;
        return Result::more;
    }
    if (text.isEmpty()) {
        m_inHead = false;
        // An interim answer ("100 Continue" and its kin) comes before the answer itself.
        m_complete = m_status >= 200;
        return m_complete ? Result::complete : Result::more;
    }
    if ((text.startsWith(' ') || text.startsWith('\t')) && !m_headers.isEmpty()) {
        // A line that begins with white space continues the field before it: "a" followed by "  b"
        // becomes "a b".
        m_headers.last().second += ' ' + text.trimmed().toByteArray();
        return Result::more;
    }
    if (m_headers.size() >= headerFieldCap)
        return Result::tooLong;
    // A line without a colon, or with nothing before it, is passed over and the reading goes on.
    if (const qsizetype colon = text.indexOf(':'); colon > 0)
        m_headers.append(
            {text.first(colon).trimmed().toByteArray(), text.sliced(colon + 1).trimmed().toByteArray()});
    return Result::more;
}

} // namespace Http
