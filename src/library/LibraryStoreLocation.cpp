// Where the library lies: switching to another folder, optionally taking the library along.

#include "library/LibraryStore.h"

#include "library/LibraryFolders.h"

#include "library/FolderMerge.h"
#include "library/InsideLibrary.h"
#include "library/SheetFile.h"
#include "platform/Settings.h"

#include <QDir>

std::unique_ptr<MetaFile> LibraryStore::metaFileFor(const QString& root)
{
    auto file = std::make_unique<MetaFile>(
        QDir(root).filePath(LibraryFolders::hidden + QLatin1Char('/') + LibraryFolders::metaFileName),
        [this](const QString& message) { setErrorMessage(message); }, root);
    file->setReloaded([this](const Meta& before) {
        metaReloaded(before);
        mirrorSmartGroups();
    });
    return file;
}

void LibraryStore::switchRoot(const QString& newRoot, bool moveExisting)
{
    // Moved onto itself, through a link or another spelling, the library would be merged into
    // itself and every file renamed; moved into one of its own folders, it would chase itself.
    if (moveExisting) {
        const std::optional<QString> current = InsideLibrary::resolved(m_root);
        const std::optional<QString> target = InsideLibrary::resolved(newRoot);
        if (!current || !target || *target == *current) {
            setErrorMessage(tr("Knihovnu nelze přesunout do „%1“: je to složka, ve které knihovna už je.")
                                .arg(friendlyPath(newRoot)));
            return;
        }
        if (target->startsWith(*current + QLatin1Char('/'))) {
            setErrorMessage(tr("Knihovnu nelze přesunout do její vlastní podsložky."));
            return;
        }
    }
    flushAll();
    m_watcher.reset();
    QString root = newRoot;
    // A move that fails, wholly or in part, leaves the old folder in use: the user is told,
    // and whatever did move can be found in the new folder.
    if (moveExisting) {
        if (const std::optional<QString> error = SheetFile::createFolder(newRoot)) {
            setErrorMessage(tr("Knihovnu nelze přesunout do „%1“: %2").arg(friendlyPath(newRoot), *error));
            root = m_root;
        } else if (!FolderMerge::merge(m_root, newRoot)) {
            setErrorMessage(tr("Knihovnu se nepodařilo celou přesunout do „%1“. Vellora dál používá původní "
                               "složku; co se přesunout podařilo, je v nové složce.")
                                .arg(friendlyPath(newRoot)));
            root = m_root;
        }
    }
    // New sheets in the new library's locked groups would otherwise be sealed with the old
    // library's key, which its password does not open.
    setLockKey(std::nullopt);
    if (m_root != root) {
        m_root = root;
        emit rootChanged();
    }
    m_metaFile = metaFileFor(root);
    setSheets({});
    setGroups({});
    setGroupPaths({});
    Settings::instance().setValue(QStringLiteral("libraryPath"), root);
    start();
}
