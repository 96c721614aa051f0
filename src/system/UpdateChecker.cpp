/*
 * Reads a release record from the feed, compares its version with the running one and leads the
 * user to the download page. The timers set by start go through checkIfDue to check, while a check
 * by hand calls check directly. The answer arrives later in finish, which updates the last check,
 * the failed state and the available release and then runs the prompts. m_checking spans all of
 * this, prompts included, and keeps a second request from starting. The last check and the skipped
 * version are kept in Settings.
 */
#include "system/UpdateChecker.h"

#include "platform/Clock.h"
#include "platform/HttpClient.h"
#include "platform/Settings.h"
#include "platform/UpdateFeed.h"
#include "text/TextTools.h"

#include <QDesktopServices>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {

const QString enabledKey = QStringLiteral("updateCheckEnabled");
const QString lastCheckKey = QStringLiteral("updateLastCheck");
const QString skippedKey = QStringLiteral("updateSkippedVersion");

constexpr qint64 firstCheckDelayMs = 15 * 1000;
constexpr qint64 checkIntervalMs = 6 * 3600 * 1000;
// Just under a day, so that the 6-hour ticks find a daily check due. After a success about 15 s
// into the run, the ticks at 6, 12 and 18 h are too early, and the one at 24 h sees some 86,385 s,
// above 82,800. A gap of a full 24 h would put it off to 30 h.
constexpr qint64 minimumGapSeconds = 23 * 3600;
constexpr int requestTimeoutMs = 20 * 1000;

// A value of another type, or an invalid date, counts as no check at all, which makes the next
// automatic check due.
std::optional<QDateTime> storedLastCheck()
{
    const QVariant stored = Settings::instance().value(lastCheckKey);
    if (stored.metaType() != QMetaType::fromType<QDateTime>() || !stored.toDateTime().isValid())
        return std::nullopt;
    return stored.toDateTime();
}

// A piece of a version: an optional sign and decimal digits, else 0 (also when it does not
// fit 64 bits).
qint64 pieceValue(const QString& piece)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]+$"),
                                           QRegularExpression::UseUnicodePropertiesOption);
    if (!number.match(piece).hasMatch())
        return 0;
    bool ok = false;
    const qint64 value = piece.toLongLong(&ok);
    return ok ? value : 0;
}

struct Version {
    QList<qint64> numbers;
    QString tag; // "beta" of "2.0-beta"; empty for a release
};

// "2.0-beta" gives the numbers 2 and 0 and the tag "beta"; "1.-2-rc" gives 1 and -2 and the tag
// "rc".
Version parseVersion(const QString& text)
{
    Version version;
    // The tag starts at the first "-" that follows a digit or letter; a "-" at the start of a
    // piece is the sign of a number.
    qsizetype dash = -1;
    // Starting at 1 leaves a leading "-" to the first number and keeps at(i - 1) in range.
    for (qsizetype i = 1; i < text.size() && dash < 0; ++i) {
        if (text.at(i) == QLatin1Char('-') && text.at(i - 1) != QLatin1Char('.'))
            dash = i;
    }
    const QString numbers = dash < 0 ? text : text.left(dash);
    version.tag = dash < 0 ? QString() : text.mid(dash + 1);
    // Empty pieces are dropped, not read as 0: "1..2" is the same as "1.2".
    for (const QString& piece : numbers.split(QLatin1Char('.'), Qt::SkipEmptyParts))
        version.numbers << pieceValue(piece);
    return version;
}

// Pre-release tags compare as semantic versioning orders them: piece by piece at ".", numbers
// by value and below words, words by their characters, and a longer tag after its beginning.
int comparePreRelease(const QString& a, const QString& b)
{
    const QStringList x = a.split(QLatin1Char('.'));
    const QStringList y = b.split(QLatin1Char('.'));
    for (qsizetype i = 0; i < std::min(x.size(), y.size()); ++i) {
        bool xNumber = false;
        bool yNumber = false;
        const qulonglong xValue = x.at(i).toULongLong(&xNumber);
        const qulonglong yValue = y.at(i).toULongLong(&yNumber);
        if (xNumber && yNumber && xValue != yValue)
            return xValue < yValue ? -1 : 1;
        // Here one piece is a number and the other is not, and the number is the lower. Digits too
        // long for 64 bits fail the conversion and count as a word.
        if (xNumber != yNumber)
            return xNumber ? -1 : 1;
        if (!xNumber && x.at(i) != y.at(i))
            return x.at(i).compare(y.at(i)) < 0 ? -1 : 1;
    }
    // All shared pieces tie, so the piece count decides: "rc" comes before "rc.1".
    return x.size() == y.size() ? 0 : (x.size() < y.size() ? -1 : 1);
}

} // namespace

std::optional<QString> UpdateChecker::Release::notes(const QString& uiLanguage) const
{
    // Only exactly "en" picks English. Notes that are present but empty still count as chosen and
    // do not fall back to the other language.
    const std::optional<QString>& chosen = uiLanguage == QLatin1String("en") ? notesEn : notesCs;
    if (chosen)
        return chosen;
    return notesCs ? notesCs : notesEn;
}

std::optional<UpdateChecker::Release> UpdateChecker::Release::fromFeed(const QByteArray& body)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    if (!object.value(QLatin1String("version")).isString() || !object.value(QLatin1String("url")).isString())
        return std::nullopt;
    Release release{object.value(QLatin1String("version")).toString(),
                    object.value(QLatin1String("url")).toString(), std::nullopt, std::nullopt};
    // Each key is paired with the field it fills. A missing key or a null leaves the field unset,
    // while a value of any other type rejects the whole record.
    for (auto [key, field] : {std::pair{QLatin1String("notes_cs"), &release.notesCs},
                              std::pair{QLatin1String("notes_en"), &release.notesEn}}) {
        const QJsonValue value = object.value(key);
        if (value.isString())
            *field = value.toString();
        else if (!value.isUndefined() && !value.isNull())
            return std::nullopt;
    }
    return release;
}

// An empty version becomes "0", so that any release with a positive number is newer than it. The
// stored time of the last check is read once here; afterwards finish keeps the member and the
// setting in step.
UpdateChecker::UpdateChecker(std::optional<QUrl> feed, QString currentVersion, QObject* parent)
    : QObject(parent), m_feed(std::move(feed)),
      m_version(currentVersion.isEmpty() ? QStringLiteral("0") : std::move(currentVersion)),
      m_opener([](const QUrl& url) { QDesktopServices::openUrl(url); }), m_http(new HttpClient(this)),
      m_lastCheck(storedLastCheck())
{
}

UpdateChecker::~UpdateChecker() = default;

std::unique_ptr<UpdateChecker> UpdateChecker::forProgram()
{
    return std::make_unique<UpdateChecker>(feedFrom(QStringLiteral(VELLORA_UPDATE_URL)),
                                           QStringLiteral(VELLORA_VERSION));
}

std::optional<QUrl> UpdateChecker::feedFrom(const QString& configured)
{
    return UpdateFeed::from(configured);
}

bool UpdateChecker::hasBuiltInFeed()
{
    return UpdateFeed::isBuiltIn();
}

bool UpdateChecker::isNewer(const QString& candidate, const QString& running)
{
    const Version a = parseVersion(candidate);
    const Version b = parseVersion(running);
    for (qsizetype i = 0; i < std::max(a.numbers.size(), b.numbers.size()); ++i) {
        // The shorter version is padded with zeros, so "1.2" against "1.2.1" compares 0 with 1 at
        // the third position.
        const qint64 x = a.numbers.value(i, 0);
        const qint64 y = b.numbers.value(i, 0);
        if (x != y)
            return x > y;
    }
    // Same numbers: the release is newer than its pre-releases, and of two pre-releases the
    // later tag ("rc" after "beta", "beta.10" after "beta.9") is newer.
    if (a.tag.isEmpty() || b.tag.isEmpty())
        return a.tag.isEmpty() && !b.tag.isEmpty();
    return comparePreRelease(a.tag, b.tag) > 0;
}

bool UpdateChecker::enabled()
{
    return Settings::instance().boolValue(enabledKey);
}

QString UpdateChecker::siteName() const
{
    return m_feed ? m_feed->host() : QString();
}

void UpdateChecker::start()
{
    // m_timer doubles as the mark that start has already run; a second call would otherwise add
    // another pair of timers.
    if (!m_feed || m_timer)
        return;
    m_first = new DelayedCall([this] { checkIfDue(); }, this);
    m_first->start(firstCheckDelayMs);
    m_timer = new DelayedCall([this] { checkIfDue(); }, this);
    m_timer->startRepeating(checkIntervalMs);
}

void UpdateChecker::checkIfDue()
{
    if (!enabled())
        return;
    // A last check in the future (a clock set back) also counts as recent.
    if (m_lastCheck && m_lastCheck->secsTo(Clock::now()) < minimumGapSeconds)
        return;
    check(false);
}

void UpdateChecker::check(bool manual)
{
    // A request is dropped, not queued, while another is under way or its prompt is still open,
    // even when it was asked for by hand.
    if (!m_feed || m_checking)
        return;
    setChecking(true);
    // The client keeps no cache: every check reads the feed from the site.
    Http::Request request(*m_feed);
    request.idleTimeoutMs = requestTimeoutMs;
    request.setHeader("User-Agent", "Vellora/" + m_version.toUtf8());
    // Nor may a proxy answer from its cache.
    request.setHeader("Cache-Control", "no-cache");
    request.extraAuthorities = m_authorities;
    HttpTransfer* transfer = m_http->send(request);
    // The checker is the connection's context, so an answer that comes after its destruction calls
    // nothing. Only status 200 counts as success; another status is handled like a failed transfer
    // and its body is not parsed.
    connect(transfer, &HttpTransfer::finished, this, [this, transfer, manual] {
        const Http::Answer& answer = transfer->answer();
        const bool ok = answer.ok() && answer.status == 200;
        finish(ok ? answer.body : QByteArray(), ok, manual);
    });
}

void UpdateChecker::finish(const QByteArray& body, bool ok, bool manual)
{
    // An answer that arrived but does not parse is a failure too. A failure leaves the last check
    // and the available release as they were, so the next 6-hour tick may try again.
    const std::optional<Release> release = ok ? Release::fromFeed(body) : std::nullopt;
    if (!release) {
        setFailed(true);
        if (manual && m_prompts.failure)
            m_prompts.failure();
        setChecking(false);
        return;
    }
    setFailed(false);
    const QDateTime now = Clock::now();
    Settings::instance().setValue(lastCheckKey, now);
    if (m_lastCheck != now) {
        m_lastCheck = now;
        emit lastCheckChanged();
    }
    if (isNewer(release->version, m_version)) {
        // Must come before the offer, because openDownload takes the address from m_available. It
        // is set for a skipped version as well; skipping only holds back the automatic prompt.
        setAvailable(release);
        const QString skipped = Settings::instance().stringValue(skippedKey);
        // The match is on the exact text: skipping "2.0" does not hold back "2.0.1". The skipped
        // version must really be stored, so a default value of the setting cannot suppress an
        // offer.
        const bool isSkipped = Settings::instance().isStored(skippedKey) && skipped == release->version;
        if (manual || !isSkipped)
            offer(*release);
    } else {
        setAvailable(std::nullopt);
        if (manual && m_prompts.upToDate)
            m_prompts.upToDate();
    }
    // Last on purpose: the prompts above return only when closed, and until then no other check
    // can begin.
    setChecking(false);
}

void UpdateChecker::offer(const Release& release)
{
    if (!m_prompts.offer)
        return;
    // Only one skipped version is remembered, so skipping another replaces it. After "later"
    // nothing is stored and the next successful check offers the version again.
    switch (m_prompts.offer(release)) {
    case Choice::download:
        openDownload();
        break;
    case Choice::later:
        break;
    case Choice::skip:
        Settings::instance().setValue(skippedKey, release.version);
        break;
    }
}

void UpdateChecker::openDownload()
{
    if (!m_available)
        return;
    // The address comes from the feed, so it is checked before it reaches the opener. Strict
    // parsing refuses malformed text instead of repairing it, and an https address without a host
    // is refused as well.
    const QUrl url(m_available->url, QUrl::StrictMode);
    // The scheme as written: "HTTPS:" or "http:" is not opened.
    if (!url.isValid() || !m_available->url.startsWith(QLatin1String("https:")) || url.host().isEmpty())
        return;
    m_opener(url);
}

QString UpdateChecker::offerMessage(const Release& release)
{
    return tr("Je k dispozici Vellora %1").arg(TextTools::withoutFormatCharacters(release.version));
}

QString UpdateChecker::offerDetails(const Release& release, const QString& uiLanguage) const
{
    // Both values go into one arg call, so a "%2" inside the version text is not taken for a
    // placeholder. The notes are joined on afterwards for the same reason.
    const QString details = tr("Máte verzi %1. Novou verzi stáhnete z %2. Vaše texty zůstanou, kde jsou.")
                                .arg(m_version, siteName());
    const std::optional<QString> notes = release.notes(uiLanguage);
    return notes && !notes->isEmpty()
               ? TextTools::withoutFormatCharacters(*notes) + QStringLiteral("\n\n") + details
               : details;
}

// The whole record is compared, so changed notes for the same version also emit the signal. The
// two setters below likewise signal only a real change.
void UpdateChecker::setAvailable(const std::optional<Release>& release)
{
    if (m_available == release)
        return;
    m_available = release;
    emit availableChanged();
}

void UpdateChecker::setChecking(bool checking)
{
    if (m_checking == checking)
        return;
    m_checking = checking;
    emit checkingChanged(checking);
}

void UpdateChecker::setFailed(bool failed)
{
    if (m_failed == failed)
        return;
    m_failed = failed;
    emit failedChanged(failed);
}
