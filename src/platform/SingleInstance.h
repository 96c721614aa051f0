#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

// One running Vellora per session: the first process owns a well-known name on the session
// bus; a later launch finds the name taken, asks the owner to come to the front and leaves.
// Without a session bus every process runs on its own.
class SingleInstance : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.vellora.Vellora")
public:
    static inline const QString serviceName = QStringLiteral("org.vellora.Vellora");
    static inline const QString objectPath = QStringLiteral("/org/vellora/Vellora");

    explicit SingleInstance(QDBusConnection bus = QDBusConnection::sessionBus(),
                            const QString& service = serviceName, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this process is the one to run: it now owns the name (or there is no bus).
    // False when another process owns it; that process has been asked to activate.
    bool claim();

public slots:
    // Called over the bus by a later launch.
    Q_SCRIPTABLE void Activate();

signals:
    void activated();

private:
    QDBusConnection m_bus;
    QString m_service;
    bool m_owner = false;
};
