/*
 * Opens a PDF through the extras module's entry function and owns the document returned.
 */
#include "research/PdfDocument.h"

#include "platform/Extras.h"

std::unique_ptr<PdfDocument> PdfDocument::open(const QString& path, QString* reason)
{
    const auto open = Extras::entry<Open>(openEntry, reason);
    return std::unique_ptr<PdfDocument>(open ? open(path) : nullptr);
}
