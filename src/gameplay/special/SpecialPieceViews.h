// Builds the special piece's reward screen from the UI skin, hidden, in a canvas of its own drawn
// under the ray and the flying copy (so the copy floats over the card), with the flying reward in a
// canvas above them. Tappable objects: SpecialPieceClaimButton, SpecialPieceAdsButton (normal layout),
// SpecialPieceBlueAdsButton and SpecialPieceCancelButton (doubled-only with an advert),
// SpecialPieceClaimNoAdsButton (doubled-only without one), SpecialPieceFader.
#pragma once

namespace jigsaw {

class SpecialPieceScreen;
class Transform;

struct SpecialPieceViews {
    static constexpr int ScreenCanvasOrder = 2004;
    // Scene values of the flying reward.
    static constexpr float FlyDuration = 0.8f;
    static constexpr float FlyScaleOriginal = 1.0f;
    static constexpr float FlyScaleTo = 1.6f;

    static SpecialPieceScreen& BuildSpecialPieceScreen(Transform& parent);
};

}  // namespace jigsaw
