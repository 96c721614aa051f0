// Revision mode: the baseline a sheet's changes are judged against.

#include "library/LibraryStore.h"

#include "library/BaselineFolder.h"
#include "library/LibraryFolders.h"

#include <QDir>

namespace {

// Built anew from the store's url() on each call, so no cached folder can go stale. cleanPath only
// tidies the spelling, turning "a//b/../c" into "a/c".
BaselineFolder baselineFolderOf(const LibraryStore& store)
{
    return BaselineFolder(
        QDir::cleanPath(store.url(LibraryFolders::hidden + QLatin1Char('/') + LibraryFolders::baselineArea)));
}

} // namespace

std::optional<QString> LibraryStore::baselinePath(LibrarySheet* sheet) const
{
    // Looks up an id without assigning one, whereas startRevision uses sheetID, which always
    // yields a string to work with.
    const std::optional<QString> id = existingSheetID(sheet);
    if (!id)
        return std::nullopt;
    return baselineFolderOf(*this).pathOf(*id);
}

void LibraryStore::startRevision(LibrarySheet* sheet)
{
    // The baseline is written from content() as it stands, so for an encrypted sheet it would put
    // the plain text on disk.
    if (sheet->encrypted()) {
        setErrorMessage(tr("Zamčený list nemůže být v režimu revizí."));
        return;
    }
    // The baseline is taken from the text as saved, under the file's final name.
    writeWithFinalName(sheet);
    const BaselineFolder baselines = baselineFolderOf(*this);
    const QString id = sheetID(sheet);
    const std::optional<QString> path = baselines.pathOf(id);
    const QString text = sheet->content();
    // Starts out as a failure: with no valid path this message survives, otherwise the result of
    // outside() and then of write() replaces it.
    std::optional<QString> error = tr("id listu není platné");
    if (path)
        error = outside(*path);
    if (path && !error) {
        baselines.createFolder();
        error = baselines.write(id, text);
    }
    // Without its baseline the mode would mark nothing, or mark against an older text.
    if (error) {
        setErrorMessage(tr("Režim revizí listu „%1“ nelze zapnout: %2").arg(sheet->title(), *error));
        return;
    }
    // Reached only once the baseline is stored, so a failed start leaves the revision flag as it
    // was.
    snapshot(sheet, text);
    setRevisionFlag(sheet, true);
}

void LibraryStore::endRevision(LibrarySheet* sheet)
{
    // A path here implies an id, since baselinePath returns nullopt without one; that is why
    // existingSheetID can be dereferenced.
    if (const std::optional<QString> path = baselinePath(sheet); path && !outside(*path))
        baselineFolderOf(*this).remove(*existingSheetID(sheet));
    // Runs even if no baseline was removed; revisionBaseline asks inRevision() before it reads
    // one.
    setRevisionFlag(sheet, false);
}

std::optional<QString> LibraryStore::revisionBaseline(LibrarySheet* sheet) const
{
    if (!sheet->inRevision())
        return std::nullopt;
    const std::optional<QString> id = existingSheetID(sheet);
    // Empty without an id, and also when read() yields nothing.
    return id ? baselineFolderOf(*this).read(*id) : std::nullopt;
}

void LibraryStore::setRevisionBaseline(LibrarySheet* sheet, const QString& text)
{
    const std::optional<QString> id = existingSheetID(sheet);
    if (!id)
        return;
    const BaselineFolder baselines = baselineFolderOf(*this);
    if (const auto path = baselines.pathOf(*id)) {
        std::optional<QString> error = outside(*path);
        if (!error)
            error = baselines.write(*id, text);
        if (error)
            setErrorMessage(
                tr("Výchozí text revizí listu „%1“ nelze uložit: %2").arg(sheet->title(), *error));
    }
    // Comes after the write, so a baseline read from here on finds the new text. A sheet without
    // an id has returned earlier.
    bumpRevisionRevision();
}
