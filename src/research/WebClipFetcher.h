#pragma once

#include <QByteArray>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

// Downloads one web page for a web clip: http and https only, a page that is not a success
// (2xx) is an error, a page larger than `maxBytes` is refused, and `cancel()` drops the
// download so that nothing is saved. One download at a time; main thread only.
class WebClipFetcher : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 maxBytes = 10 * 1024 * 1024;

    explicit WebClipFetcher(QObject* parent = nullptr);
    ~WebClipFetcher() override;

    // The address typed, trimmed of blanks and tabs, when it is an http or https address.
    static std::optional<QUrl> address(const QString& typed);
    // Whether the text, exactly as typed, names an http or https address.
    static bool acceptsTyped(const QString& typed);

    void fetch(const QUrl& url);
    void cancel();
    bool isFetching() const { return m_reply; }

signals:
    void fetched(const QUrl& url, const QByteArray& body);
    // The sentence to show, beginning "Stránku nejde stáhnout: ".
    void failed(const QString& message);

private:
    void finish();

    QNetworkAccessManager* m_network = nullptr;
    QPointer<QNetworkReply> m_reply;
    QUrl m_url;
    QByteArray m_body;
    bool m_tooLarge = false;
};
