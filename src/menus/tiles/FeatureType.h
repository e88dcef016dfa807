// What a featured tile shows; its name goes to analytics.
#pragma once

#include <cstdint>
#include <string_view>

namespace jigsaw {

enum class FeatureType : std::int32_t { DAILY = 0, EDITOR_CHOICE = 1, COLLECTION = 2 };

constexpr std::string_view FeatureTypeName(FeatureType type) {
    switch (type) {
        case FeatureType::DAILY: return "DAILY";
        case FeatureType::EDITOR_CHOICE: return "EDITOR_CHOICE";
        case FeatureType::COLLECTION: return "COLLECTION";
    }
    return "DAILY";
}

}  // namespace jigsaw
