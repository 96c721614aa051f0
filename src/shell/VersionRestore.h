#pragma once

#include "library/VersionFolder.h"

#include <QString>
#include <optional>

// Whether a saved version may replace a sheet's text. The history never keeps a blank text,
// so a version that reads as blank is one that could not be read, and restoring it would
// empty the sheet.
namespace VersionRestore {

// The refusal to show for the version read as `text`, or nothing when it may be restored.
std::optional<QString> refusal(const SheetVersion& version, const QString& text);

} // namespace VersionRestore
