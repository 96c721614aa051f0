// libFuzzer target for the EPUB validator: a whole archive, or the container, package,
// navigation and one chapter (cut at 0xFF bytes) inside an archive made around them. Whatever
// the archive holds, the validator answers with a list and never fails.
#include "FuzzSupport.h"
#include "export/EpubValidator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > FuzzSupport::maxInput)
        return 0;
    const QByteArray input = FuzzSupport::packageOr(
        FuzzSupport::bytes(data, size), {{"mimetype", "application/epub+zip"}},
        {"META-INF/container.xml", "OEBPS/content.opf", "OEBPS/nav.xhtml", "OEBPS/text/kapitola-1.xhtml"});
    EpubValidator::validateBytes(input);
    return 0;
}
