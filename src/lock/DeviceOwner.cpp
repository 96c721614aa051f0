#include "lock/DeviceOwner.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QFile>
#include <QPointer>
#include <unistd.h>

// The subject polkit checks: this process, identified by its id and its start time (so that
// a process started later under the same id is another subject).
struct PolkitSubject {
    QString kind;
    QVariantMap details;
};

inline QDBusArgument& operator<<(QDBusArgument& argument, const PolkitSubject& subject)
{
    argument.beginStructure();
    argument << subject.kind << subject.details;
    argument.endStructure();
    return argument;
}

inline const QDBusArgument& operator>>(const QDBusArgument& argument, PolkitSubject& subject)
{
    argument.beginStructure();
    argument >> subject.kind >> subject.details;
    argument.endStructure();
    return argument;
}

Q_DECLARE_METATYPE(PolkitSubject)

namespace {

const QString authorityService = QStringLiteral("org.freedesktop.PolicyKit1");
const QString authorityPath = QStringLiteral("/org/freedesktop/PolicyKit1/Authority");
const QString authorityInterface = QStringLiteral("org.freedesktop.PolicyKit1.Authority");
// Polkit may show its prompt for as long as the user needs.
constexpr int promptTimeoutMs = 10 * 60 * 1000;
constexpr uint allowUserInteraction = 1;

quint64 processStartTime()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    // The command name may hold spaces; the fields after its closing parenthesis do not.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    // Field 22 of the line is the start time; the split begins at field 3.
    return fields.size() > 19 ? fields.at(19).toULongLong() : 0;
}

QDBusMessage checkCall(uint flags)
{
    qDBusRegisterMetaType<PolkitSubject>();
    PolkitSubject subject{QStringLiteral("unix-process"),
                          {{QStringLiteral("pid"), QVariant::fromValue(quint32(::getpid()))},
                           {QStringLiteral("start-time"), QVariant::fromValue(processStartTime())}}};
    QDBusMessage call = QDBusMessage::createMethodCall(authorityService, authorityPath, authorityInterface,
                                                       QStringLiteral("CheckAuthorization"));
    call << QVariant::fromValue(subject) << DeviceOwner::actionId
         << QVariant::fromValue(QMap<QString, QString>()) << flags << QString();
    return call;
}

bool actionInstalled()
{
    const QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected() || !bus.interface() || !bus.interface()->isServiceRegistered(authorityService))
        return false;
    // Without user interaction the check answers at once; an action polkit does not know
    // comes back as an error.
    const QDBusMessage reply = bus.call(checkCall(0), QDBus::Block, 5000);
    return reply.type() == QDBusMessage::ReplyMessage;
}

} // namespace

namespace DeviceOwner {

bool available()
{
    static const bool installed = actionInstalled();
    return installed;
}

QString methodName()
{
    return QCoreApplication::translate("DeviceOwner", "hesla zařízení");
}

void authenticate(QObject* context, const std::function<void(bool)>& done)
{
    if (!available()) {
        done(false);
        return;
    }
    const QDBusPendingCall pending =
        QDBusConnection::systemBus().asyncCall(checkCall(allowUserInteraction), promptTimeoutMs);
    auto* watcher = new QDBusPendingCallWatcher(pending, context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context, [watcher, done] {
        watcher->deleteLater();
        const QDBusMessage reply = watcher->reply();
        // (bba{ss}): is authorized, is challenge, details.
        bool granted = false;
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
            const QDBusArgument result = reply.arguments().first().value<QDBusArgument>();
            bool challenge = false;
            result.beginStructure();
            result >> granted >> challenge;
            result.endStructure();
        }
        done(granted);
    });
}

} // namespace DeviceOwner
