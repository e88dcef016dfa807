/*
 * Maps advert kinds to log names; a number outside the enum gives "Unknown".
 */
#include "economy/ads/AdType.h"

namespace jigsaw {

const char* AdTypeName(AdType type) {
    switch (type) {
        case AdType::Banner: return "Banner";
        case AdType::Interstitial: return "Interstitial";
        case AdType::Rewarded: return "Rewarded";
    }
    return "Unknown";
}

}  // namespace jigsaw
