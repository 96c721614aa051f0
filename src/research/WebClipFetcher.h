#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <optional>

#include "platform/HttpClient.h"

// Downloads one web page for a web clip: http and https only, a page that is not a success
// (2xx) is an error, a page larger than `maxBytes` is refused, and `cancel()` drops the
// download so that nothing is saved. Redirects are followed, at most `maxRedirects` of them
// and never from https down to http. One download at a time; main thread only.
class WebClipFetcher : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 maxBytes = 10 * 1024 * 1024;
    static constexpr int maxRedirects = 10;

    explicit WebClipFetcher(QObject* parent = nullptr);
    ~WebClipFetcher() override;

    // The address typed, trimmed of blanks and tabs, when it is an http or https address.
    static std::optional<QUrl> address(const QString& typed);
    // Whether the text, exactly as typed, names an http or https address.
    static bool acceptsTyped(const QString& typed);

    void fetch(const QUrl& url);
    void cancel();
    bool isFetching() const { return m_transfer; }

signals:
    void fetched(const QUrl& url, const QByteArray& body);
    // The sentence to show, beginning "Stránku nejde stáhnout: ".
    void failed(const QString& message);

private:
    void request(const QUrl& url);
    void finish();

    HttpClient* m_http = nullptr;
    QPointer<HttpTransfer> m_transfer;
    QUrl m_url;
    QUrl m_current;
    int m_redirects = 0;
};
