// libFuzzer target for the Markdown renderer: any text, read as UTF-8, is rendered in both
// footnote styles, and the HTML must carry no live script (no event-handler attribute, no
// stray text inside a tag, no script address in a link or image).
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "../tests/text/LiveScriptCheck.h"
#include "text/MarkdownHtml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Long inputs only slow the search down; the grammar has no long-range state worth it.
    if (size > 64 * 1024)
        return 0;
    const QString markdown = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const auto style : {TextTools::FootnoteStyle::linked, TextTools::FootnoteStyle::markers}) {
        const QString html = TextTools::html(markdown, style, QStringLiteral("p-"));
        const QString live = LiveScriptCheck::firstLiveScript(html);
        if (!live.isEmpty()) {
            std::fprintf(stderr, "live script in the output: %s\n", qPrintable(live));
            std::abort();
        }
    }
    return 0;
}
