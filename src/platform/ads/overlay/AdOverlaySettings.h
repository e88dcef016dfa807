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
    std::string title = "Jigsaw Puzzle Collection";
    std::string message = "Hundreds of calm pictures to piece together, a new one every day.";
    std::string bannerMessage = "New pictures every day";
};

}  // namespace jigsaw
