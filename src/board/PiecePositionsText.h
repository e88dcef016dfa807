// The stored text of piece positions: "index/x/y/z/angle|" for each piece, and the placed-piece list
// "index|...". Numbers use the store's fixed number format, so a text reads back the same on any locale.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Vector3.h"

namespace jigsaw {

struct PiecePosition {
    int index = 0;
    Vector3 position;
    float angle = 0.0f;
};

class PiecePositionsText {
public:
    // Appends one "index/x/y/z/angle|" entry.
    static void Append(std::string& text, const PiecePosition& entry);
    // Every entry that parses, in text order; each one that does not is logged (with where) and skipped.
    static std::vector<PiecePosition> Parse(std::string_view text, std::string_view where);

    // "0|3|7|" and back; a bad element is logged and skipped.
    static void AppendIndex(std::string& text, int index);
    static std::vector<int> ParseIndices(std::string_view text, std::string_view where);

    // A JSON array of indices ("[5,2,9]"); a text that is not one gives an empty list and a log line.
    static std::string ToJsonArray(const std::vector<int>& indices);
    static std::vector<int> FromJsonArray(std::string_view text, std::string_view where);
};

}  // namespace jigsaw
