// Builds the booster button, the two booster panels and the claim screen of the game screen from the
// UI skin, and puts the booster components on the game controller's object. Tappable objects:
//   BoosterButton; in the main panel BoosterItem_<Name> (Magnet, TransparentBackground) and
//   BoostersMainCloseButton; in the select panel BoosterApplyButton and BoostersSelectCloseButton;
//   on the claim screen BoosterScreenAdsButton and BoosterScreenCancelButton.
#pragma once

namespace jigsaw {

class BoosterControllerMain;
class GameObject;
class MessageScreen;
class Scene;
class Transform;

struct BoosterViewsLayout {
    // Canvas units kept free along the bottom edge (the tray and the banner's strip).
    float bottomInset = 0.0f;
};

struct BoosterViews {
    // host: the game controller's object, still inactive; screens: the canvas of the in-game screens.
    static BoosterControllerMain& Build(Scene& scene, GameObject& host, Transform& screens, MessageScreen* message,
                                        const BoosterViewsLayout& layout);
};

}  // namespace jigsaw
