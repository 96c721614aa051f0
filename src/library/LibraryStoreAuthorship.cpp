// Authorship records: which stretches of a sheet the assistant wrote or the author pasted.
// The ledger keeps them; the store gives it the sheet's id and keeps encrypted sheets out.

#include "library/LibraryStore.h"

#include "library/LibraryFolders.h"

#include "text/TextTools.h"

#include <QDir>

AuthorshipLedger LibraryStore::makeAuthorshipLedger()
{
    return AuthorshipLedger({
        [this] {
            return QDir::cleanPath(
                url(LibraryFolders::hidden + QLatin1Char('/') + LibraryFolders::authorshipArea));
        },
        [this](const QString& path) { return outside(path); },
    });
}

QList<LibraryStore::AuthorSpan> LibraryStore::authorship(LibrarySheet* sheet)
{
    const std::optional<QString> id = existingSheetID(sheet);
    return id ? m_authorship.spans(*id) : QList<AuthorSpan>();
}

void LibraryStore::setAuthorship(LibrarySheet* sheet, const QList<AuthorSpan>& spans)
{
    if (!spans.isEmpty() && !sheet->encrypted()) {
        m_authorship.keep(sheetID(sheet), spans);
    } else if (const std::optional<QString> id = existingSheetID(sheet)) {
        // Encrypted sheets never keep their pasted or generated text in the clear.
        m_authorship.clear(*id);
    }
    bumpAuthorshipRevision();
}

LibraryStore::AuthorshipStats LibraryStore::authorshipStats(LibrarySheet* sheet)
{
    const AuthorshipFile::Shares shares = AuthorshipFile::shares(authorship(sheet));
    return {shares.ai, shares.paste, TextTools::wordCount(sheet->content())};
}
