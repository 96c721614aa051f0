#pragma once

#include <QSizeF>
#include <QString>

// The page boxes of the print-ready PDF through qpdf (see export/PrintBoxes.h). qpdf's headers
// do not compile as C++20 with clang and libstdc++, so they stay inside this header's source,
// which is built as C++17 and shows nothing of qpdf.
namespace QpdfPrintBoxes {

bool set(const QString& path, QSizeF paper, double bleed);

} // namespace QpdfPrintBoxes
