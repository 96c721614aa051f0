#pragma once

// A stretch of a text in UTF-16 code units, the unit of every position exchanged between
// components.
struct TextRange {
    int location = 0;
    int length = 0;

    int end() const { return location + length; }
    bool contains(int position) const { return position >= location && position < end(); }
    bool operator==(const TextRange&) const = default;
};
