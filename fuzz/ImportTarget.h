#pragma once

// What every importer's fuzz target does with its input: the reader's rich text goes through
// the conversion to Markdown and the renderer, and the HTML must carry no live script.
#include "FuzzSupport.h"
#include "import/AttributedMarkdown.h"
#include "import/AttributedText.h"

#include <QGuiApplication>
#include <functional>
#include <optional>

// Reading HTML and measuring text needs the fonts of a GUI application; no display is used.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

namespace ImportTarget {

inline int run(const uint8_t* data, size_t size,
               const std::function<std::optional<AttributedText>(const QByteArray&)>& read,
               size_t limit = FuzzSupport::maxInput)
{
    if (size > limit)
        return 0;
    if (const std::optional<AttributedText> text = read(FuzzSupport::bytes(data, size)))
        FuzzSupport::renderedSafely(AttributedMarkdown::convert(*text));
    return 0;
}

} // namespace ImportTarget
