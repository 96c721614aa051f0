// libFuzzer target for the library's metadata file (knihovna.json): whatever decodes must
// encode to a text that decodes to the same metadata and encodes to the same text again.
#include "FuzzSupport.h"
#include "library/LibraryMeta.h"

using LibraryRecords::Meta;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > FuzzSupport::maxInput)
        return 0;
    const std::optional<Meta> meta = Meta::decode(FuzzSupport::bytes(data, size));
    if (!meta)
        return 0;
    const QByteArray encoded = meta->encode();
    const std::optional<Meta> again = Meta::decode(encoded);
    if (!again)
        FuzzSupport::fail("the encoded metadata does not decode", QString::fromUtf8(encoded));
    if (!(*again == *meta))
        FuzzSupport::fail("the metadata changed in a round trip", QString::fromUtf8(encoded));
    if (again->encode() != encoded)
        FuzzSupport::fail("the encoding is not stable", QString::fromUtf8(encoded));
    return 0;
}
