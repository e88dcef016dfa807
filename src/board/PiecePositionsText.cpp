/*
 * Turns piece positions and piece indices into stored text and back. Both readers of bar-separated
 * text share one walk over the elements and parse them one at a time, so a damaged entry is logged
 * and dropped without costing the others. The writers append to a string the caller owns and can
 * be called in a row to build a list. The JSON form goes through ConfigJson and is taken or
 * refused as a whole.
 */
#include "board/PiecePositionsText.h"

#include <optional>

#include "content/config/ConfigJson.h"
#include "platform/core/Log.h"
#include "platform/store/NumberText.h"

namespace jigsaw {

namespace {

// Calls f for every element before the last "|"; the empty tail after the final bar is not an entry.
template <class F>
void ForEachElement(std::string_view text, F&& f) {
    size_t start = 0;
    // For "0|3|7|" the loop hands over 0, 3 and 7 and leaves start at 6, the length of the text,
    // so no tail follows. For "0|3" the loop gives 0 and the tail gives 3.
    for (size_t bar = text.find('|'); bar != std::string_view::npos; bar = text.find('|', start)) {
        f(text.substr(start, bar - start));
        start = bar + 1;
    }
    // Text after the last bar is a truncated entry when it is not empty.
    if (start < text.size()) f(text.substr(start));
}

bool ParseEntry(std::string_view element, PiecePosition& out) {
    std::string_view fields[5];
    size_t start = 0;
    for (int i = 0; i < 5; ++i) {
        const size_t slash = element.find('/', start);
        // The first four fields must end at a slash and the fifth must not, so exactly four
        // slashes pass: "3/1/2/0" fails at i = 3, "3/1/2/0/90/5" at i = 4.
        if ((slash == std::string_view::npos) != (i == 4)) return false;
        fields[i] = element.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        start = slash + 1;
    }
    std::int32_t index = 0;
    PiecePosition e;
    if (!NumberText::TryParseInt32(fields[0], index) || index < 0) return false;
    if (!NumberText::TryParseFloat(fields[1], e.position.x) || !NumberText::TryParseFloat(fields[2], e.position.y) ||
        !NumberText::TryParseFloat(fields[3], e.position.z) || !NumberText::TryParseFloat(fields[4], e.angle)) {
        return false;
    }
    // out is written only once all five fields have parsed, so a failed entry leaves it as it was.
    e.index = index;
    out = e;
    return true;
}

}  // namespace

void PiecePositionsText::Append(std::string& text, const PiecePosition& entry) {
    text += NumberText::FormatInt(entry.index);
    // The order of these values must match the field order ParseEntry reads.
    for (float v : {entry.position.x, entry.position.y, entry.position.z, entry.angle}) {
        text += '/';
        text += NumberText::FormatFloat(v);
    }
    text += '|';
}

std::vector<PiecePosition> PiecePositionsText::Parse(std::string_view text, std::string_view where) {
    std::vector<PiecePosition> entries;
    ForEachElement(text, [&](std::string_view element) {
        PiecePosition e;
        if (ParseEntry(element, e)) {
            entries.push_back(e);
        } else {
            Log::Warning("Skipping a stored piece position that does not parse in {}: \"{}\"", where, element);
        }
    });
    return entries;
}

void PiecePositionsText::AppendIndex(std::string& text, int index) {
    text += NumberText::FormatInt(index);
    text += '|';
}

std::vector<int> PiecePositionsText::ParseIndices(std::string_view text, std::string_view where) {
    std::vector<int> indices;
    ForEachElement(text, [&](std::string_view element) {
        std::int32_t index = 0;
        if (NumberText::TryParseInt32(element, index) && index >= 0) {
            indices.push_back(index);
        } else {
            Log::Warning("Skipping a stored piece index that does not parse in {}: \"{}\"", where, element);
        }
    });
    return indices;
}

std::string PiecePositionsText::ToJsonArray(const std::vector<int>& indices) { return ConfigJson::IntArrayText(indices); }

std::vector<int> PiecePositionsText::FromJsonArray(std::string_view text, std::string_view where) {
    std::optional<std::vector<int>> indices = ConfigJson::ReadIntArray(text);
    if (!indices) {
        Log::Warning("The stored piece order in {} is not a JSON array: \"{}\"", where, text);
        return {};
    }
    return *std::move(indices);
}

}  // namespace jigsaw
