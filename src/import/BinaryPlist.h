#pragma once

#include <QByteArray>
#include <QVariant>
#include <optional>

// A reader of Apple's binary property lists ("bplist00"), enough for web archives: dictionaries,
// arrays, strings, data, integers, reals and booleans become QVariant maps, lists, strings,
// byte arrays, numbers and booleans. Every offset is checked against the bytes and nesting is
// limited, so a crafted file is refused rather than read out of bounds or in circles.
namespace BinaryPlist {

constexpr int maxDepth = 64;

// The top object; nothing when the bytes are no readable binary property list.
std::optional<QVariant> parse(const QByteArray& bytes);

} // namespace BinaryPlist
