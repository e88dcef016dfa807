/*
 * Translates boosters to text and back by searching one shared table, so a row added there serves
 * both directions. Matching is exact, including letter case.
 */
#include "core/BoosterIdText.h"

#include <array>
#include <utility>

namespace jigsaw {

namespace {

constexpr std::array<std::pair<BoosterId, std::string_view>, 5> kNames{{
    {BoosterId::None, "None"},
    {BoosterId::Magnet, "Magnet"},
    {BoosterId::TransparentBackground, "TransparentBackground"},
    {BoosterId::PuzzleGrid, "PuzzleGrid"},
    {BoosterId::Compass, "Compass"},
}};

}  // namespace

std::string_view BoosterIdName(BoosterId id) {
    for (const auto& [value, name] : kNames)
        if (value == id) return name;
    // A number without a row, such as 9, also reads as "None".
    return "None";
}

std::optional<BoosterId> ParseBoosterId(std::string_view name) {
    for (const auto& [value, text] : kNames)
        if (text == name) return value;
    return std::nullopt;
}

}  // namespace jigsaw
