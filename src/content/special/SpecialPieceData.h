// The special-piece record of one picture, stored as {"PuzzleName": ..., "State": n, "PuzzleIndex": n}.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "content/special/SpecialPuzzlePieceState.h"

namespace jigsaw {

struct SpecialPieceData {
    std::string PuzzleName;
    SpecialPuzzlePieceState State = SpecialPuzzlePieceState::None;
    std::int32_t PuzzleIndex = 0;  // the chosen piece; meaningful in NotCompleted

    std::string ToJson() const;
    // None (and a log line) for text that is not such a record.
    static std::optional<SpecialPieceData> FromJson(std::string_view text);

    bool operator==(const SpecialPieceData&) const = default;
};

}  // namespace jigsaw
