// platform/ads/overlay/ owns the visible in-house adverts of the simulated network: a full-screen
// advert card (picture, "Ad" label, countdown, close button) over a dimmed backdrop, and a banner
// strip at the bottom of the screen, drawn with the UI toolkit on a canvas above everything.
#pragma once

#include <string>

namespace jigsaw {

struct AdOverlaySettings {
    int sortingOrder = 30000;           // above every game canvas and sprite
    float bannerHeight = 150.0f;        // canvas units of the 1080 x 1920 reference
    int pictureMaxSize = 1024;          // advert pictures are decoded no larger than this
    // String-table keys of the advert's texts.
    std::string title = "ads_title";
    std::string message = "ads_message";
    std::string bannerMessage = "ads_banner_message";
};

}  // namespace jigsaw
