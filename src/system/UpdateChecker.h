#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QUrl>
#include <functional>
#include <optional>

class DelayedCall;
class HttpClient;

// Asks a small JSON feed on Vellora's download site which version is the newest and, when it
// is newer than the running one, offers to open the download page. It downloads nothing else
// and runs nothing: the user fetches the new version from the site.
//
// The feed address is the build setting VELLORA_UPDATE_URL; without one, or with one that is
// not https, the checker is off: it schedules nothing and its command is not offered.
// Automatic checks run 15 s after start and every 6 hours, but never within 23 hours of the last
// successful one, while `updateCheckEnabled` is on; they fail silently and do not offer a
// version the user skipped. A check by hand says what it found. One request at a time.
//
// The alerts come in as `Prompts`, so the logic runs without a display; each prompt returns
// when the user has closed it, and `checking` stays true until then.
class UpdateChecker : public QObject {
    Q_OBJECT
public:
    // The feed's record: {"version", "url", "notes_cs"?, "notes_en"?}; other keys are ignored.
    struct Release {
        QString version;
        QString url;
        std::optional<QString> notesCs;
        std::optional<QString> notesEn;
        bool operator==(const Release&) const = default;

        // English notes for an English interface, else Czech; either one when the other is
        // missing.
        std::optional<QString> notes(const QString& uiLanguage) const;
        // Nothing when the body is no JSON object with string "version" and "url" (or has
        // notes that are neither a string nor null).
        static std::optional<Release> fromFeed(const QByteArray& body);
    };

    enum class Choice { download, later, skip };
    struct Prompts {
        std::function<Choice(const Release&)> offer;
        std::function<void()> upToDate;
        std::function<void()> failure;
    };

    UpdateChecker(std::optional<QUrl> feed, QString currentVersion, QObject* parent = nullptr);
    ~UpdateChecker() override;

    // The program's checker, on the built-in feed and version.
    static std::unique_ptr<UpdateChecker> forProgram();
    // The configured address as a feed: only a valid https address with a host.
    static std::optional<QUrl> feedFrom(const QString& configured);
    static bool hasBuiltInFeed();
    // Dotted numbers compared position by position ("1.10" > "1.9", "1.2.0" = "1.2"); a
    // version with a pre-release tag ("2.0-beta") comes before the same numbers without one.
    static bool isNewer(const QString& candidate, const QString& running);
    // The setting `updateCheckEnabled`, read afresh.
    static bool enabled();

    void setPrompts(Prompts prompts) { m_prompts = std::move(prompts); }
    // How the download page is opened; the desktop's browser unless replaced (tests).
    void setOpener(std::function<void(const QUrl&)> opener) { m_opener = std::move(opener); }
    // Certificates (PEM) trusted besides the system's authorities (tests).
    void setExtraAuthorities(const QByteArray& pem) { m_authorities = pem; }

    bool hasFeed() const { return m_feed.has_value(); }
    QString currentVersion() const { return m_version; }
    // The download site as the texts name it: the feed's host.
    QString siteName() const;

    std::optional<Release> available() const { return m_available; }
    std::optional<QDateTime> lastCheck() const { return m_lastCheck; }
    bool checking() const { return m_checking; }
    bool failed() const { return m_failed; }

    // The automatic checks, for the rest of the process; once.
    void start();
    // Reads the feed; `manual` for a check the user asked for.
    void check(bool manual);
    // Opens the download page of `available`, only when it is an https address.
    void openDownload();

    // The texts of the offer.
    static QString offerMessage(const Release& release);
    QString offerDetails(const Release& release, const QString& uiLanguage) const;

signals:
    void availableChanged();
    void lastCheckChanged();
    void checkingChanged(bool checking);
    void failedChanged(bool failed);

private:
    void checkIfDue();
    void finish(const QByteArray& body, bool ok, bool manual);
    void offer(const Release& release);
    void setAvailable(const std::optional<Release>& release);
    void setChecking(bool checking);
    void setFailed(bool failed);

    std::optional<QUrl> m_feed;
    QString m_version;
    Prompts m_prompts;
    std::function<void(const QUrl&)> m_opener;
    QByteArray m_authorities;
    HttpClient* m_http = nullptr;
    DelayedCall* m_first = nullptr;
    DelayedCall* m_timer = nullptr;

    std::optional<Release> m_available;
    std::optional<QDateTime> m_lastCheck;
    bool m_checking = false;
    bool m_failed = false;
};
