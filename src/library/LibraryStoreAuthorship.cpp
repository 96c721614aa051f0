// Authorship records: which stretches of a sheet the assistant wrote or the author pasted.

#include "library/LibraryStore.h"

#include "library/LibraryFolders.h"

#include "text/TextTools.h"

#include <QFile>

std::optional<QString> LibraryStore::authorshipPath(const QString& sheetId) const
{
    return perSheetPath(LibraryFolders::authorshipArea, sheetId, QStringLiteral(".json"));
}

QList<LibraryStore::AuthorSpan> LibraryStore::authorship(LibrarySheet* sheet)
{
    const std::optional<QString> id = existingSheetID(sheet);
    if (!id)
        return {};
    if (const auto cached = m_authorshipCache.constFind(*id); cached != m_authorshipCache.constEnd())
        return *cached;
    QList<AuthorSpan> spans;
    if (const std::optional<QString> path = authorshipPath(*id))
        spans = AuthorshipFile::read(*path);
    m_authorshipCache.insert(*id, spans);
    return spans;
}

void LibraryStore::setAuthorship(LibrarySheet* sheet, const QList<AuthorSpan>& spans)
{
    if (!spans.isEmpty() && !sheet->encrypted()) {
        const QString id = sheetID(sheet);
        m_authorshipCache.insert(id, spans);
        if (const std::optional<QString> path = authorshipPath(id); path && !outside(*path))
            AuthorshipFile::write(*path, spans);
    } else if (const std::optional<QString> id = existingSheetID(sheet)) {
        // Encrypted sheets never keep their pasted or generated text in the clear.
        if (const std::optional<QString> path = authorshipPath(*id); path && !outside(*path))
            QFile::remove(*path);
        m_authorshipCache.insert(*id, {});
    }
    bumpAuthorshipRevision();
}

LibraryStore::AuthorshipStats LibraryStore::authorshipStats(LibrarySheet* sheet)
{
    const AuthorshipFile::Shares shares = AuthorshipFile::shares(authorship(sheet));
    return {shares.ai, shares.paste, TextTools::wordCount(sheet->content())};
}
