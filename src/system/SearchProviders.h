#pragma once

#include "system/SearchIndex.h"

#include <QDBusArgument>
#include <QDBusContext>
#include <QObject>
#include <QVariantMap>
#include <functional>

// The desktop's two ways into the search index: GNOME Shell's search provider and KDE's
// KRunner. Both read the index file through one Catalog and hand a chosen result (a sheet's
// relative path) to `activate`; neither opens anything itself. Only callers of the same user
// are answered: the index holds the text of the user's sheets.

using SearchResultMetas = QList<QVariantMap>;

class GnomeSearchProvider : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.gnome.Shell.SearchProvider2")
public:
    static inline const QString objectPath = QStringLiteral("/org/vellora/Vellora/SearchProvider");

    GnomeSearchProvider(SearchIndex::Catalog& catalog, std::function<void(const QString&)> activate,
                        std::function<void()> launch, QObject* parent = nullptr);

public slots:
    QStringList GetInitialResultSet(const QStringList& terms);
    QStringList GetSubsearchResultSet(const QStringList& previousResults, const QStringList& terms);
    SearchResultMetas GetResultMetas(const QStringList& identifiers);
    void ActivateResult(const QString& identifier, const QStringList& terms, uint timestamp);
    void LaunchSearch(const QStringList& terms, uint timestamp);

private:
    SearchIndex::Catalog& m_catalog;
    std::function<void(const QString&)> m_activate;
    std::function<void()> m_launch;
};

struct KRunnerMatch {
    QString id;
    QString text;
    QString iconName;
    int type = 0;
    double relevance = 0;
    QVariantMap properties;
};
struct KRunnerAction {
    QString id;
    QString text;
    QString iconName;
};
using KRunnerMatches = QList<KRunnerMatch>;
using KRunnerActions = QList<KRunnerAction>;
Q_DECLARE_METATYPE(KRunnerMatch)
Q_DECLARE_METATYPE(KRunnerAction)
QDBusArgument& operator<<(QDBusArgument& argument, const KRunnerMatch& match);
const QDBusArgument& operator>>(const QDBusArgument& argument, KRunnerMatch& match);
QDBusArgument& operator<<(QDBusArgument& argument, const KRunnerAction& action);
const QDBusArgument& operator>>(const QDBusArgument& argument, KRunnerAction& action);

class KRunnerProvider : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.krunner1")
public:
    static inline const QString objectPath = QStringLiteral("/org/vellora/Vellora/KRunner");
    // A word like "a" matches most of a library; the runner shows a handful anyway.
    static constexpr int maxMatches = 50;

    KRunnerProvider(SearchIndex::Catalog& catalog, std::function<void(const QString&)> activate,
                    QObject* parent = nullptr);

public slots:
    KRunnerActions Actions();
    KRunnerMatches Match(const QString& query);
    void Run(const QString& matchId, const QString& actionId);

private:
    SearchIndex::Catalog& m_catalog;
    std::function<void(const QString&)> m_activate;
};

// Registers the D-Bus types of both providers; call once before registering them.
void registerSearchProviderTypes();
