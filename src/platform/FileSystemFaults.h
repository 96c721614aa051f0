#pragma once

// A switch for the tests that makes this computer's disk answer as a FUSE or network file system
// does (exFAT, FAT, NTFS-3G, sshfs, NFS, SMB), so that the whole store suite runs as it would on
// a USB stick or a network folder. It is read from the environment variable VELLORA_FAULT_FS,
// whose value lists the rules to follow, separated by commas:
//   "noflags": renameat2 with RENAME_NOREPLACE or RENAME_EXCHANGE answers EINVAL;
//   "nolinks": link() answers EPERM, as on FAT-family file systems;
//   "inodes":  inode numbers tell nothing across two spellings of a name, as exfat-fuse gives
//              each spelling its own number;
//   "fuse":    all three.
// Only the file-system primitives of FileMoves ask it. The program never sets it.
namespace FileSystemFaults {

bool refusesRenameFlags();
bool refusesHardLinks();
bool inodesPerSpelling();

} // namespace FileSystemFaults
