/*
 * Translates the calls of GNOME Shell and KRunner into catalog queries, and the results into the
 * shapes each of them expects. Each provider method that reads the index or starts something first
 * checks the caller with `sameUserCaller` and gives an empty answer, or does nothing, when that
 * fails. Chosen results go to the callbacks given at construction. The stream operators define how
 * KRunner's structures travel over D-Bus, and `registerSearchProviderTypes` makes them known to
 * Qt.
 */
#include "system/SearchProviders.h"

#include "platform/SingleInstance.h"
#include "system/SearchActivation.h"
#include "text/TextTools.h"

#include <QDBusMetaType>
#include <QRegularExpression>

namespace {

// KRunner's match types: a possible match, or an exact one when the query is the title.
constexpr int possibleMatch = 20;
constexpr int exactMatch = 100;

} // namespace

GnomeSearchProvider::GnomeSearchProvider(SearchIndex::Catalog& catalog,
                                         std::function<void(const QString&)> activate,
                                         std::function<void()> launch, QObject* parent)
    : QObject(parent), m_catalog(catalog), m_activate(std::move(activate)), m_launch(std::move(launch))
{
}

QStringList GnomeSearchProvider::GetInitialResultSet(const QStringList& terms)
{
    return sameUserCaller(*this) ? m_catalog.search(terms) : QStringList();
}

QStringList GnomeSearchProvider::GetSubsearchResultSet(const QStringList& previousResults,
                                                       const QStringList& terms)
{
    return sameUserCaller(*this) ? m_catalog.narrow(previousResults, terms) : QStringList();
}

// Ids that are no longer in the index are skipped, so the answer can be shorter than the request.
// Each entry carries its own id and need not be matched by position.
SearchResultMetas GnomeSearchProvider::GetResultMetas(const QStringList& identifiers)
{
    SearchResultMetas metas;
    if (!sameUserCaller(*this))
        return metas;
    for (const QString& id : identifiers) {
        if (const std::optional<SearchIndex::Item> item = m_catalog.find(id)) {
            metas << QVariantMap{{QStringLiteral("id"), id},
                                 {QStringLiteral("name"), item->title},
                                 {QStringLiteral("description"), item->preview},
                                 {QStringLiteral("gicon"), SingleInstance::serviceName}};
        }
    }
    return metas;
}

// The id comes from outside, so it is passed on only if the index holds it at this moment.
void GnomeSearchProvider::ActivateResult(const QString& identifier, const QStringList&, uint)
{
    if (sameUserCaller(*this) && m_catalog.find(identifier) && m_activate)
        m_activate(identifier);
}

void GnomeSearchProvider::LaunchSearch(const QStringList&, uint)
{
    if (sameUserCaller(*this) && m_launch)
        m_launch();
}

// The order of the fields makes up the D-Bus signature, here (sssida{sv}), which KRunner expects.
// Reordering or retyping a field breaks the exchange.
QDBusArgument& operator<<(QDBusArgument& argument, const KRunnerMatch& match)
{
    argument.beginStructure();
    argument << match.id << match.text << match.iconName << match.type << match.relevance << match.properties;
    argument.endStructure();
    return argument;
}

// Has to read the fields in exactly the order in which the operator above writes them.
const QDBusArgument& operator>>(const QDBusArgument& argument, KRunnerMatch& match)
{
    argument.beginStructure();
    argument >> match.id >> match.text >> match.iconName >> match.type >> match.relevance >> match.properties;
    argument.endStructure();
    return argument;
}

// Three strings, (sss) on the bus.
QDBusArgument& operator<<(QDBusArgument& argument, const KRunnerAction& action)
{
    argument.beginStructure();
    argument << action.id << action.text << action.iconName;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, KRunnerAction& action)
{
    argument.beginStructure();
    argument >> action.id >> action.text >> action.iconName;
    argument.endStructure();
    return argument;
}

KRunnerProvider::KRunnerProvider(SearchIndex::Catalog& catalog, std::function<void(const QString&)> activate,
                                 QObject* parent)
    : QObject(parent), m_catalog(catalog), m_activate(std::move(activate))
{
}

// No extra actions are offered, which is why `Run` ignores its action id.
KRunnerActions KRunnerProvider::Actions()
{
    return {};
}

// Splits the query into terms for the search, but compares it whole with each title to find exact
// matches.
KRunnerMatches KRunnerProvider::Match(const QString& query)
{
    KRunnerMatches matches;
    if (!sameUserCaller(*this))
        return matches;
    // With Unicode properties, `\s` also matches spaces outside ASCII, such as the no-break space.
    static const QRegularExpression spaces(QStringLiteral("\\s+"),
                                           QRegularExpression::UseUnicodePropertiesOption);
    const QStringList terms = query.split(spaces, Qt::SkipEmptyParts);
    const QString folded = TextTools::searchFolded(query.trimmed());
    const QStringList ids = m_catalog.search(terms);
    for (qsizetype i = 0; i < ids.size() && i < maxMatches; ++i) {
        const std::optional<SearchIndex::Item> item = m_catalog.find(ids.at(i));
        // Each `find` may reload the index, so an id from the search just made can already be
        // gone.
        if (!item)
            continue;
        const bool exact = TextTools::searchFolded(item->title) == folded;
        // Relevance falls with the position so that KRunner can keep the catalog's order: of 4 ids
        // the first gets 0.8 and the third 0.8 - 0.5 * 2 / 4 = 0.55. It stays above 0.3, and an
        // exact title gets 1.0 wherever it stands.
        matches << KRunnerMatch{item->id,
                                item->title,
                                SingleInstance::serviceName,
                                exact ? exactMatch : possibleMatch,
                                exact ? 1.0 : 0.8 - 0.5 * double(i) / double(ids.size()),
                                {{QStringLiteral("subtext"), item->preview}}};
    }
    return matches;
}

void KRunnerProvider::Run(const QString& matchId, const QString&)
{
    if (sameUserCaller(*this) && m_catalog.find(matchId) && m_activate)
        m_activate(matchId);
}

// The element types come before their lists, because a list's D-Bus signature is built from that
// of its element.
void registerSearchProviderTypes()
{
    qDBusRegisterMetaType<SearchResultMetas>();
    qDBusRegisterMetaType<KRunnerMatch>();
    qDBusRegisterMetaType<KRunnerMatches>();
    qDBusRegisterMetaType<KRunnerAction>();
    qDBusRegisterMetaType<KRunnerActions>();
}
