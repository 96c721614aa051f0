#pragma once

#include <QSizeF>
#include <QString>

// The page boxes of a print-ready PDF, set with qpdf after Qt has printed the file. qpdf's
// headers do not compile as C++20 with clang and libstdc++, so they stay inside this one file,
// which is built as C++17 and shows nothing of qpdf.
namespace Exporter {

// Gives every page the exact `paper` size in points (the PDF writer rounds page sizes to whole
// points), its bleed box equal to that page and its trim box inside it by `bleed` points; false
// when the file cannot be read as a PDF or written back.
bool setPrintBoxes(const QString& path, QSizeF paper, double bleed);

} // namespace Exporter
