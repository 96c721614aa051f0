#pragma once

#include <QString>

// The renames of the store's files and folders and its test whether two paths name one file, in
// one place, each with the fallback that keeps its promise where the file system has other
// rules. FUSE file systems (exFAT, FAT, NTFS-3G, sshfs) and network ones (NFS, SMB) refuse the
// flags of renameat2 with EINVAL; FAT-family ones keep no hard links and fold letter case, and
// exfat-fuse gives every spelling of a name its own inode number. Nothing here replaces a file
// it was not asked to. The tests make this computer's disk answer the same way through
// FileSystemFaults.
// Callers: the atomic writes (TextFile), sheet and group moves (GroupFolders), the merge of
// libraries (FolderMerge), the free names of sheets (SheetPaths), the recovery of the store.
namespace FileMoves {

// Renames `from` to `to` unless something lies at `to`, and answers EEXIST then. Returns 0 or
// the error number. Where the kernel's flag is refused: a file gets a hard link under the new
// name before its old name goes; where hard links are refused too, the new name is first taken
// by an empty placeholder (a file made exclusively, an empty folder) that the rename replaces.
int renameNoReplace(const QString& from, const QString& to);

// Swaps the two items in one step. Returns 0 or the error number: EINVAL (or ENOSYS) where the
// file system cannot swap.
int exchange(const QString& a, const QString& b);

// Whether the two paths name the same item, links not followed: the same device and inode, or,
// on a file system that folds letter case and numbers every spelling apart, a folder entry that
// both spellings find while the folder lists only one of them.
bool sameEntry(const QString& a, const QString& b);

// Whether the folder lists an entry spelled exactly as the path's last component: on a
// case-insensitive volume every spelling of a name finds its file, but only one is its own.
bool listedAs(const QString& path);

// Moves `from` to `to` without replacing anything. Another spelling of the same item (a
// case-only change on a case-insensitive volume) passes through a hidden step name beside it,
// since some file systems take such a rename for one over an existing file.
int move(const QString& from, const QString& to);
// Completes a `move` of `from` to `to` that was cut short at its step name; nothing otherwise.
void finishMove(const QString& from, const QString& to);

} // namespace FileMoves
