#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <functional>

class LibraryStore;

// The running program's D-Bus interface for what comes from outside: the command line of a
// second launch and anything else the user binds (a desktop shortcut, a script). It lives on
// the session bus beside the single-instance name, at its own path, and answers only callers
// of the same user.
class IntentService : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.vellora.Vellora.Intents")
public:
    static inline const QString objectPath = QStringLiteral("/org/vellora/Vellora/Intents");
    static inline const QString interfaceName = QStringLiteral("org.vellora.Vellora.Intents");

    // `library` gives the store when a call arrives; `capture` opens quick capture.
    IntentService(std::function<LibraryStore&()> library, std::function<void(const QString&)> capture,
                  QObject* parent = nullptr);

    // Registers the object on the bus; false when the path is taken or there is no bus.
    bool registerOn(QDBusConnection bus);

public slots:
    Q_SCRIPTABLE bool NewSheet(const QString& text, const QString& group, QString& message);
    Q_SCRIPTABLE bool Append(const QString& sheetTitle, const QString& text, QString& message);
    Q_SCRIPTABLE void Capture(const QString& text);

private:
    // False, with an error reply sent, for a caller of another user.
    bool callerAllowed();

    std::function<LibraryStore&()> m_library;
    std::function<void(const QString&)> m_capture;
};
