#include "platform/FileSystemFaults.h"

#include <QByteArray>
#include <QList>
#include <cstdlib>

namespace FileSystemFaults {

namespace {

// Read at each call, not once: a test may set the variable for a part of its run.
bool follows(const char* rule)
{
    const char* value = std::getenv("VELLORA_FAULT_FS");
    if (!value || !*value)
        return false;
    const QList<QByteArray> rules = QByteArray(value).split(',');
    return rules.contains(QByteArray("fuse")) || rules.contains(QByteArray(rule));
}

} // namespace

bool refusesRenameFlags()
{
    return follows("noflags");
}

bool refusesHardLinks()
{
    return follows("nolinks");
}

bool inodesPerSpelling()
{
    return follows("inodes");
}

} // namespace FileSystemFaults
