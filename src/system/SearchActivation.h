#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <functional>

class LibrarySheet;
class LibraryStore;

// The running program's side of a desktop search result: the search providers (a process of
// their own, see SearchProviderService) ask it over the session bus to open the sheet of the
// chosen result. Only callers of the same user are answered. The object is registered before
// the program claims its bus name, so a result that starts Vellora finds it on arrival.
class SearchActivation : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.vellora.Vellora.Search")
public:
    static inline const QString objectPath = QStringLiteral("/org/vellora/Vellora/Search");
    static inline const QString interfaceName = QStringLiteral("org.vellora.Vellora.Search");

    // `open` opens the sheet whose relPath is given and says whether there was one.
    explicit SearchActivation(std::function<bool(const QString& relPath)> open, QObject* parent = nullptr);

    bool registerOn(QDBusConnection bus);

    // The first sheet of the store at that relative path, trashed or not; none when there is none.
    static LibrarySheet* sheetAt(const LibraryStore& store, const QString& relPath);
    // Asks the program on the bus to open a sheet; the bus starts it when it is not running.
    static void request(QDBusConnection bus, const QString& relPath);

public slots:
    // False when no sheet has that relative path (then nothing happens).
    Q_SCRIPTABLE bool OpenSheet(const QString& relPath);

private:
    std::function<bool(const QString&)> m_open;
};

// False, with an access-denied reply sent, when a bus call comes from another user.
bool sameUserCaller(const QDBusContext& context);
