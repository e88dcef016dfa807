// The overlay's objects on one canvas that survives scene loads: the full-screen advert (backdrop
// that takes every tap, card with picture, "Ad" badge, countdown and close button) and the banner
// strip. It counts the full-screen countdown in unscaled time, so adverts run on while the game is
// paused, and says what happened through its callbacks; the presenter talks to the network.
#pragma once

#include <functional>

#include "platform/ads/AdFormat.h"
#include "platform/ads/overlay/AdOverlaySettings.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace jigsaw {

class Button;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Scene;
class Slider;
class Text;

class AdOverlayView : public Component {
public:
    // Builds the whole overlay, both parts hidden, as a new root object of the scene.
    static AdOverlayView& Build(Scene& scene, const AdOverlaySettings& settings);

    std::function<void()> onCountdownFinished;
    std::function<void()> onCloseTapped;
    // The overlay is being destroyed (scene reset) while a full-screen advert is up.
    std::function<void()> onVanished;

    void ShowFullScreen(AdFormat format, float countdownSeconds);
    void HideFullScreen();
    bool IsFullScreenVisible() const { return _fullScreenOn; }
    float RemainingSeconds() const { return _remaining; }
    void ShowBanner();
    void HideBanner();
    bool IsBannerVisible() const { return _bannerOn; }
    // Height of the banner strip in screen pixels at the current canvas scale.
    float BannerPixels() const;

    // A null texture puts the placeholder back.
    void SetFullScreenPicture(const TexturePtr& texture);
    void SetBannerPicture(const TexturePtr& texture);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    struct PictureSlot {
        Ref<Image> picture;
        Ref<GameObject> placeholder;  // gradient and icon drawn while there is no picture
    };

    void BuildFullScreen(RectTransform& root);
    void BuildBanner(RectTransform& root);
    static PictureSlot BuildPicture(RectTransform& parent, float iconSize);
    static void SetPicture(PictureSlot& slot, const TexturePtr& texture);
    void RefreshCountdown();

    AdOverlaySettings _settings;
    Ref<Canvas> _canvas;
    Ref<GameObject> _fullScreen;
    Ref<GameObject> _banner;
    Ref<Text> _countdownText;
    Ref<Slider> _countdownBar;
    Ref<Button> _closeButton;
    PictureSlot _cardPicture;
    PictureSlot _bannerPicture;
    AdFormat _format = AdFormat::Interstitial;
    float _duration = 0.0f;
    float _remaining = 0.0f;
    int _shownSecond = -1;
    bool _fullScreenOn = false;
    bool _finished = false;
    bool _bannerOn = false;
};

}  // namespace jigsaw
