#pragma once

#include "system/SearchIndex.h"
#include "system/SearchProviders.h"

#include <QDBusConnection>
#include <QObject>
#include <QTimer>

// `vellora search-provider`: the small process that the session bus starts for the desktop's
// search (the bus name org.vellora.Vellora.SearchProvider, named in the GNOME Shell and
// KRunner files the install step puts in place). It needs no window and no library: it
// serves the index file, so searching never starts the whole program; only a chosen result
// does, by asking the program on the bus to open its sheet. It leaves after some minutes
// without calls, and the bus starts it again on the next search.
class SearchProviderService : public QObject {
    Q_OBJECT
public:
    static inline const QString serviceName = QStringLiteral("org.vellora.Vellora.SearchProvider");
    static constexpr int idleMs = 5 * 60 * 1000;

    SearchProviderService(QDBusConnection bus, const QString& indexPath, QObject* parent = nullptr);

    // Registers both providers on the bus; false when the bus is missing or refuses.
    bool registerObjects();
    // The process's entry: registers, owns the bus name and runs until idle. Its status is 1
    // when there is no bus or the name is taken.
    static int run(int argc, char* argv[]);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QDBusConnection m_bus;
    SearchIndex::Catalog m_catalog;
    GnomeSearchProvider m_gnome;
    KRunnerProvider m_krunner;
    QTimer m_idle;
};
