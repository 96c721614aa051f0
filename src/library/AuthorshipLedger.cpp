/*
 * Holds the spans of each sheet in a cache in front of one JSON file per sheet id. The first
 * request for a sheet reads its file, and later ones are answered from the cache. keep() and
 * clear() change the cache even when the file may not be touched.
 */
#include "library/AuthorshipLedger.h"

#include "library/SheetId.h"

#include <QDir>
#include <QFile>

AuthorshipLedger::AuthorshipLedger(Services services) : m_services(std::move(services)) {}

std::optional<QString> AuthorshipLedger::pathOf(const QString& sheetId) const
{
    // A valid id has neither a separator nor a dot: the file stays inside the folder.
    if (!SheetId::isValid(sheetId))
        return std::nullopt;
    return QDir(m_services.folder()).filePath(sheetId + QStringLiteral(".json"));
}

std::optional<QString> AuthorshipLedger::writablePath(const QString& sheetId) const
{
    // The extra check applies to writing and removing only; spans() reads through pathOf().
    const std::optional<QString> path = pathOf(sheetId);
    if (!path || m_services.outside(*path))
        return std::nullopt;
    return path;
}

QList<AuthorSpan> AuthorshipLedger::spans(const QString& sheetId)
{
    // An empty list counts as cached too, so a sheet without a file is looked up on disk once.
    if (const auto cached = m_cache.constFind(sheetId); cached != m_cache.constEnd())
        return *cached;
    QList<AuthorSpan> spans;
    if (const std::optional<QString> path = pathOf(sheetId))
        spans = AuthorshipFile::read(*path);
    m_cache.insert(sheetId, spans);
    return spans;
}

void AuthorshipLedger::keep(const QString& sheetId, const QList<AuthorSpan>& spans)
{
    m_cache.insert(sheetId, spans);
    if (const std::optional<QString> path = writablePath(sheetId))
        AuthorshipFile::write(*path, spans);
}

void AuthorshipLedger::clear(const QString& sheetId)
{
    if (const std::optional<QString> path = writablePath(sheetId))
        QFile::remove(*path);
    // An empty entry rather than none: otherwise the next spans() would read back a file that was
    // not removed.
    m_cache.insert(sheetId, {});
}
