// Why an advert could not be loaded or shown, as the network's failure callbacks report it.
#pragma once

#include <string>

namespace jigsaw {

enum class AdErrorCode {
    NotInitialized,    // Init was not called or failed (bad app key)
    AdsOff,            // adverts are switched off by the settings
    UnitNotConfigured, // the format is not among the ad units given to Init
    NoFill,            // the network had no advert to give
    NotReady,          // show asked before an advert was loaded
    PlacementCapped,   // the placement reached its capping or pacing limit
    AlreadyShowing,    // another full-screen advert is on screen
};

struct AdError {
    AdErrorCode code = AdErrorCode::NotReady;
    std::string message;
};

// "NotInitialized", "AdsOff", ... for log lines.
const char* AdErrorName(AdErrorCode code);

}  // namespace jigsaw
