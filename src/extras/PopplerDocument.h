#pragma once

#include "research/PdfDocument.h"

// A research PDF through Poppler.
namespace PopplerDocument {

PdfDocument* open(const QString& path);

} // namespace PopplerDocument
