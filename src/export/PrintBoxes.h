#pragma once

#include <QSizeF>
#include <QString>

// The page boxes of a print-ready PDF, set with qpdf after Qt has printed the file. qpdf lives
// in the extras module (platform/Extras).
namespace Exporter {

// The module's entry: gives every page the exact `paper` size in points (the PDF writer rounds
// page sizes to whole points), its bleed box equal to that page and its trim box inside it by
// `bleed` points; false when the file cannot be read as a PDF or written back.
inline constexpr char printBoxesEntry[] = "setPrintBoxes";
using SetPrintBoxes = bool (*)(const QString& path, QSizeF paper, double bleed);

// The module's function; none when the module cannot be loaded, and `reason` then says why.
SetPrintBoxes printBoxes(QString* reason);

} // namespace Exporter
