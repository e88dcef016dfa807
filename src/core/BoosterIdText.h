// Booster names as they appear in configuration and stored inventories ("Magnet", ...).
#pragma once

#include <optional>
#include <string_view>

#include "core/BoosterId.h"

namespace jigsaw {

std::string_view BoosterIdName(BoosterId id);
// The booster with that exact name, or none.
std::optional<BoosterId> ParseBoosterId(std::string_view name);

}  // namespace jigsaw
