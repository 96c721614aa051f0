// libFuzzer target for the Word importer: a DOCX file, or the main document, its relationships,
// styles and numbering inside a package made around them.
#include "ImportTarget.h"
#include "import/DocxReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return ImportTarget::run(data, size, [](const QByteArray& input) {
        return DocxReader::read(FuzzSupport::packageOr(
            input, {{"[Content_Types].xml", "<Types/>"}},
            {"word/document.xml", "word/_rels/document.xml.rels", "word/styles.xml", "word/numbering.xml"}));
    });
}
