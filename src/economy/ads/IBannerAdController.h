// The banner at the bottom of the game screen.
#pragma once

namespace jigsaw {

class IBannerAdController {
public:
    virtual ~IBannerAdController() = default;
    virtual void HideBanner() = 0;
    // Displays the banner if one has been loaded, otherwise loads one.
    virtual void ShowBanner() = 0;
    virtual void LoadBanner() = 0;
};

}  // namespace jigsaw
