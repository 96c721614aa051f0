/*
 * Maps a sheet id to one Markdown file in a fixed folder, and reads, writes or deletes that file.
 * Each of these operations takes its path from `pathOf`, so an id that fails the check never
 * becomes part of a path: a read then gives nothing, a write gives a reason and a removal does
 * nothing.
 */
#include "library/BaselineFolder.h"

#include "library/SheetFile.h"
#include "library/SheetId.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

BaselineFolder::BaselineFolder(QString folder) : m_folder(std::move(folder)) {}

std::optional<QString> BaselineFolder::pathOf(const QString& sheetId) const
{
    if (!SheetId::isValid(sheetId))
        return std::nullopt;
    return QDir(m_folder).filePath(sheetId + QStringLiteral(".md"));
}

std::optional<QString> BaselineFolder::read(const QString& sheetId) const
{
    const std::optional<QString> path = pathOf(sheetId);
    return path ? SheetFile::read(*path) : std::nullopt;
}

void BaselineFolder::createFolder() const
{
    SheetFile::createFolder(m_folder);
}

std::optional<QString> BaselineFolder::write(const QString& sheetId, const QString& text) const
{
    const std::optional<QString> path = pathOf(sheetId);
    if (!path)
        return QCoreApplication::translate("LibraryStore", "id listu není platné");
    return SheetFile::write(*path, text);
}

void BaselineFolder::remove(const QString& sheetId) const
{
    if (const std::optional<QString> path = pathOf(sheetId))
        QFile::remove(*path);
}
