/*
 * Converts the special-piece record to JSON text and back. Reading is all or nothing: a parse
 * error, a wrong type or a value out of range throws inside FromJson, which logs it and returns no
 * record, so callers need no exception handling for bad stored text.
 */
#include "content/special/SpecialPieceData.h"

#include "content/config/ConfigJson.h"
#include "platform/core/Log.h"

namespace jigsaw {

std::string SpecialPieceData::ToJson() const {
    ConfigJson::Json j = ConfigJson::Object();
    ConfigJson::Write(j, "PuzzleName", PuzzleName);
    // Stored as a number, so renumbering the enum would change the meaning of records already
    // saved.
    ConfigJson::Write(j, "State", static_cast<std::int32_t>(State));
    ConfigJson::Write(j, "PuzzleIndex", PuzzleIndex);
    return ConfigJson::Dump(j);
}

std::optional<SpecialPieceData> SpecialPieceData::FromJson(std::string_view text) {
    try {
        const ConfigJson::Json j = ConfigJson::Parse(text);
        ConfigJson::RequireObject(j, "SpecialPieceData");
        SpecialPieceData data;
        ConfigJson::Read(j, "PuzzleName", data.PuzzleName);
        // A missing State is accepted and leaves the default None.
        if (const ConfigJson::Json* member = ConfigJson::Find(j, "State")) {
            const std::int64_t state = ConfigJson::Integer(*member, "State");
            // The bounds mirror the enum's 0 to 3 and must grow with it; a cast alone would let an
            // unlisted value such as 9 through.
            if (state < 0 || state > 3) throw std::runtime_error("State out of range");
            data.State = static_cast<SpecialPuzzlePieceState>(state);
        }
        if (const ConfigJson::Json* member = ConfigJson::Find(j, "PuzzleIndex")) {
            const std::int64_t index = ConfigJson::Integer(*member, "PuzzleIndex");
            // Tested in 64 bits before narrowing, so 3000000000 is rejected instead of turning
            // into another index.
            if (index < INT32_MIN || index > INT32_MAX) throw std::runtime_error("PuzzleIndex out of range");
            data.PuzzleIndex = static_cast<std::int32_t>(index);
        }
        return data;
    } catch (const std::exception& e) {
        Log::Error("SpecialPieceData: record ignored ({}): {}", e.what(), text);
        return std::nullopt;
    }
}

}  // namespace jigsaw
