// libFuzzer target for the OpenDocument importer: an ODT file, or its content and styles inside
// a package made around them.
#include "ImportTarget.h"
#include "import/OdtReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return ImportTarget::run(data, size, [](const QByteArray& input) {
        return OdtReader::read(FuzzSupport::packageOr(
            input, {{"mimetype", "application/vnd.oasis.opendocument.text"}}, {"content.xml", "styles.xml"}));
    });
}
