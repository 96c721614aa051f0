// libFuzzer target for the RTF importer.
#include "ImportTarget.h"
#include "import/RtfReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return ImportTarget::run(data, size, [](const QByteArray& input) { return RtfReader::read(input); });
}
