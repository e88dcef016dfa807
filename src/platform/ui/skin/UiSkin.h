// The look every screen shares: one palette, one type scale, corner radii and spacing, in canvas
// units of the 1080 x 1920 reference. Soft, friendly colours with high-contrast text.
#pragma once

#include "platform/core/Color.h"

namespace jigsaw {

struct UiPalette {
    Color background = Color::FromHex(0xF6F1FF);        // soft lavender
    Color backgroundBottom = Color::FromHex(0xFFEFF4);  // warm blush
    Color surface = Color::FromHex(0xFFFFFF);
    Color surfaceAlt = Color::FromHex(0xF0EAFB);
    Color primary = Color::FromHex(0x7B5CF5);           // violet
    Color primaryDark = Color::FromHex(0x5B3FD6);
    Color accent = Color::FromHex(0xFF7A59);            // coral
    Color success = Color::FromHex(0x2BC4A0);           // mint
    Color gold = Color::FromHex(0xFFC23D);              // coins
    Color danger = Color::FromHex(0xF2546B);
    Color textPrimary = Color::FromHex(0x2B2746);       // deep indigo
    Color textSecondary = Color::FromHex(0x77728F);
    Color textOnPrimary = Color::FromHex(0xFFFFFF);
    Color track = Color::FromHex(0xE3DCF2);
    Color shadow = Color::FromHex(0x2B2746).WithAlpha(0.20f);
    Color fader = Color(0.10f, 0.08f, 0.18f, 0.60f);
};

struct UiTypeScale {
    float display = 88;
    float title = 64;
    float heading = 50;
    float body = 42;
    float caption = 34;
    float small = 28;
};

struct UiMetrics {
    float radiusSmall = 18;
    float radiusMedium = 30;
    float radiusLarge = 48;
    float buttonHeight = 140;
    float iconButtonSize = 128;
    float spacing = 24;
    float padding = 40;
    float shadowBlur = 28;
    float shadowOffset = 10;
};

class UiSkin {
public:
    static const UiSkin& Get();

    UiPalette palette;
    UiTypeScale type;
    UiMetrics metrics;
};

}  // namespace jigsaw
