// libFuzzer target for the HTML importer: the bytes as a page that names its own charset, and
// as a web archive's page whose charset is given beside it.
#include "ImportTarget.h"
#include "import/HtmlReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Larger pages only slow the search down: Qt's HTML reader is not fast.
    constexpr size_t limit = 64 * 1024;
    ImportTarget::run(
        data, size, [](const QByteArray& input) { return std::optional(HtmlReader::read(input)); }, limit);
    return ImportTarget::run(
        data, size,
        [](const QByteArray& input) {
            return std::optional(HtmlReader::read(input, QStringLiteral("windows-1250")));
        },
        limit);
}
