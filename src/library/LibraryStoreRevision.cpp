// Revision mode: the baseline a sheet's changes are judged against.

#include "library/LibraryStore.h"

#include "library/LibraryFolders.h"

#include "library/SheetFile.h"

#include <QFile>

namespace {

const QString& baselineArea = LibraryFolders::baselineArea;
const QString baselineSuffix = QStringLiteral(".md");

} // namespace

std::optional<QString> LibraryStore::baselinePath(LibrarySheet* sheet) const
{
    const std::optional<QString> id = existingSheetID(sheet);
    if (!id)
        return std::nullopt;
    return perSheetPath(baselineArea, *id, baselineSuffix);
}

void LibraryStore::startRevision(LibrarySheet* sheet)
{
    if (sheet->encrypted()) {
        setErrorMessage(tr("Zamčený list nemůže být v režimu revizí."));
        return;
    }
    // The baseline is taken from the text as saved, under the file's final name.
    writeWithFinalName(sheet);
    const std::optional<QString> path = perSheetPath(baselineArea, sheetID(sheet), baselineSuffix);
    const QString text = sheet->content();
    std::optional<QString> error = tr("id listu není platné");
    if (path)
        error = outside(*path);
    if (path && !error) {
        SheetFile::createFolder(url(LibraryFolders::hidden + QLatin1Char('/') + baselineArea));
        error = SheetFile::write(*path, text);
    }
    // Without its baseline the mode would mark nothing, or mark against an older text.
    if (error) {
        setErrorMessage(tr("Režim revizí listu „%1“ nelze zapnout: %2").arg(sheet->title(), *error));
        return;
    }
    snapshot(sheet, text);
    setRevisionFlag(sheet, true);
}

void LibraryStore::endRevision(LibrarySheet* sheet)
{
    if (const std::optional<QString> path = baselinePath(sheet); path && !outside(*path))
        QFile::remove(*path);
    setRevisionFlag(sheet, false);
}

std::optional<QString> LibraryStore::revisionBaseline(LibrarySheet* sheet) const
{
    if (!sheet->inRevision())
        return std::nullopt;
    const std::optional<QString> path = baselinePath(sheet);
    if (!path)
        return std::nullopt;
    return SheetFile::read(*path);
}

void LibraryStore::setRevisionBaseline(LibrarySheet* sheet, const QString& text)
{
    const std::optional<QString> id = existingSheetID(sheet);
    if (!id)
        return;
    if (const auto path = perSheetPath(baselineArea, *id, baselineSuffix)) {
        std::optional<QString> error = outside(*path);
        if (!error)
            error = SheetFile::write(*path, text);
        if (error)
            setErrorMessage(
                tr("Výchozí text revizí listu „%1“ nelze uložit: %2").arg(sheet->title(), *error));
    }
    bumpRevisionRevision();
}
