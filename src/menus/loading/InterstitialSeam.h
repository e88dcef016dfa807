// How the loading pipeline reaches the ad scheduler for the interstitial at puzzle start. The scheduler
// fills these when it starts; unset calls are skipped, so without a scheduler no advert is shown and the
// pipeline does not wait.
#pragma once

#include <functional>

namespace jigsaw {

struct InterstitialSeam {
    // A game attempt starts (counts towards the interstitial rules).
    static inline std::function<void()> increaseGameAttemptsCount;
    // Whether an interstitial is due at the start of this puzzle.
    static inline std::function<bool()> canShowInterstitialOnStartPuzzlePlay;
    // Shows it at the puzzle-start placement; onClosed runs once, on the main thread, when the advert was
    // closed, failed or was skipped.
    static inline std::function<void(std::function<void()> onClosed)> showInterstitialOnStartPuzzlePlay;
    // Asks for the next interstitial to be loaded.
    static inline std::function<void()> loadInterstitial;

    static void Reset() {
        increaseGameAttemptsCount = nullptr;
        canShowInterstitialOnStartPuzzlePlay = nullptr;
        showInterstitialOnStartPuzzlePlay = nullptr;
        loadInterstitial = nullptr;
    }
};

}  // namespace jigsaw
