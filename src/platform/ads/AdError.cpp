/*
 * Maps ad error codes to fixed names for log lines.
 */
#include "platform/ads/AdError.h"

namespace jigsaw {

const char* AdErrorName(AdErrorCode code) {
    switch (code) {
        case AdErrorCode::NotInitialized: return "NotInitialized";
        case AdErrorCode::AdsOff: return "AdsOff";
        case AdErrorCode::UnitNotConfigured: return "UnitNotConfigured";
        case AdErrorCode::NoFill: return "NoFill";
        case AdErrorCode::NotReady: return "NotReady";
        case AdErrorCode::PlacementCapped: return "PlacementCapped";
        case AdErrorCode::AlreadyShowing: return "AlreadyShowing";
    }
    // Reached by a value outside the enum; with no default case, compilers can warn when a new
    // code lacks a name.
    return "Unknown";
}

}  // namespace jigsaw
