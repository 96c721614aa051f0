#pragma once

// The shared text range of the toolkit; a private copy stands in until it is available.
#if __has_include("text/TextRange.h")
#include "text/TextRange.h"
#else
struct TextRange {
    int location = 0;
    int length = 0;

    int end() const { return location + length; }
    bool contains(int position) const { return position >= location && position < end(); }
    bool operator==(const TextRange&) const = default;
};
#endif
