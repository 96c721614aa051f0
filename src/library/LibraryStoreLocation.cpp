// Where the library lies: switching to another folder, optionally taking the library along.

#include "library/LibraryStore.h"

#include "library/LibraryFolders.h"

#include "library/FolderMerge.h"
#include "library/SheetFile.h"
#include "platform/Settings.h"

#include <QDir>

std::unique_ptr<MetaFile> LibraryStore::metaFileFor(const QString& root)
{
    return std::make_unique<MetaFile>(
        QDir(root).filePath(LibraryFolders::hidden + QLatin1Char('/') + LibraryFolders::metaFileName),
        [this](const QString& message) { setErrorMessage(message); }, root);
}

void LibraryStore::switchRoot(const QString& newRoot, bool moveExisting)
{
    flushAll();
    m_watcher.reset();
    if (moveExisting) {
        SheetFile::createFolder(newRoot);
        FolderMerge::merge(m_root, newRoot);
    }
    // New sheets in the new library's locked groups would otherwise be sealed with the old
    // library's key, which its password does not open.
    setLockKey(std::nullopt);
    if (m_root != newRoot) {
        m_root = newRoot;
        emit rootChanged();
    }
    m_metaFile = metaFileFor(newRoot);
    setSheets({});
    setGroups({});
    setGroupPaths({});
    Settings::instance().setValue(QStringLiteral("libraryPath"), newRoot);
    start();
}
