#pragma once

#include "library/LibraryGroup.h"

#include <QStringList>

// The group tree of the sidebar, built from the flat list of group paths a scan found.
namespace GroupTree {

// The children of a path P (the empty string for the top level) are, in list order, the
// paths whose parent folder path equals P, each with its own children built the same way.
QList<LibraryGroup> build(const QStringList& sortedPaths);

} // namespace GroupTree
