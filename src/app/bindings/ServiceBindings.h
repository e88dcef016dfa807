// Connects the hooks that lower game folders leave for the services above them: the board's tile and
// reset hooks, the loading pipeline's analytics, field-tracker and interstitial seams, and the ad
// scheduler's picture source. Installed once at start-up, after the game data services.
#pragma once

namespace jigsaw {

class ServiceBindings {
public:
    // Creates the long-lived ad scheduler and fills every hook.
    static void Install();
    // Empties the hooks again (shutdown, tests).
    static void Uninstall();
};

}  // namespace jigsaw
