// Builds the hint button and the hint screen from the UI skin. Tappable objects:
//   button: HintButton (its count is HintCounterText, the buy badge HintPurchaseBadge)
//   screen: HintScreenCoinsButton, HintScreenAdsButton, HintScreenCloseButton, HintScreenFaderButton
#pragma once

namespace jigsaw {

class HintButtonController;
class HintScreen;
class Transform;

struct HintViews {
    // A round button of the given diameter; place it with its rectangle (anchored bottom right by default).
    static HintButtonController& BuildHintButton(Transform& parent, float size = 150);
    // Hidden until shown.
    static HintScreen& BuildHintScreen(Transform& parent);
};

}  // namespace jigsaw
