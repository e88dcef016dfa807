/*
 * Builds the advert overlay as one tree of UI objects, then switches its two layers on and off,
 * swaps their pictures and runs the countdown. Build copies the settings into the view before the
 * two builders read them, and both layers end up inactive. ShowFullScreen resets the countdown
 * state, Update lowers it each frame, and RefreshCountdown brings the close button, bar and words
 * in line with it. The visibility flags are kept beside the objects' active state, so queries and
 * OnDestroy do not depend on the objects. Taps, the end of the countdown and destruction leave
 * through callbacks, which may be unset.
 */
#include "platform/ads/overlay/AdOverlayView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectOf.h"
#include "platform/scene/Scene.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/CanvasGroup.h"
#include "platform/ui/core/Image.h"
#include "platform/ui/skin/SkinTextures.h"
#include "platform/ui/skin/UiFactory.h"
#include "platform/ui/skin/UiSkin.h"
#include "platform/ui/text/LocalizedText.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Slider.h"

namespace jigsaw {

namespace {

// The height has to hold the whole column: the picture ends 788 units down, the title spans 832 to
// 896, the message 916 to 1036, and the countdown text, centred 92 above the bottom edge, 1066 to
// 1130.
constexpr Vector2 CardSize{920, 1190};
constexpr float CardPictureHeight = 760;
constexpr float CardInset = 28;

GameObject& Child(Transform& parent, std::string name) {
    return parent.GetGameObject().GetScene().CreateUIObject(std::move(name), &parent);
}

// Pins the rect's top-left corner to the parent's. Anchored y grows upwards, hence the minus sign;
// the size is left to the caller.
void PlaceTopLeft(RectTransform& rt, float x, float yFromTop) {
    rt.SetAnchors({0, 1}, {0, 1});
    rt.SetPivot({0, 1});
    rt.SetAnchoredPosition({x, -yFromTop});
}

// The centred part of the texture with the aspect of the frame, so the picture fills it uncropped
// by distortion.
Rect CoverRegion(const Texture2D& texture, Vector2 frame) {
    const float tw = static_cast<float>(texture.Width());
    const float th = static_cast<float>(texture.Height());
    // Guards both divisions below: a frame or texture without area gives an empty region.
    if (frame.x <= 0 || frame.y <= 0 || tw <= 0 || th <= 0) return {};
    const float frameAspect = frame.x / frame.y;
    // Wider than the frame: keep the full height and trim the sides equally. A 1024 x 512 picture
    // in the 864 x 760 card frame has aspect 2 against about 1.137, so w is about 582 and about
    // 221 texels go on each side.
    if (tw / th > frameAspect) {
        const float w = th * frameAspect;
        return {(tw - w) * 0.5f, 0, w, th};
    }
    // Taller than the frame, or the same shape: keep the full width and trim top and bottom. With
    // equal aspects h equals th and nothing is cut.
    const float h = tw / frameAspect;
    return {0, (th - h) * 0.5f, tw, h};
}

}  // namespace

AdOverlayView& AdOverlayView::Build(Scene& scene, const AdOverlaySettings& settings) {
    GameObject& root = scene.CreateUIObject("AdOverlayCanvas");
    auto& canvas = root.AddComponent<Canvas>();
    canvas.SetSortingOrder(settings.sortingOrder);
    canvas.SetMatchWidthOrHeight(0.0f);
    // The whole card shows in any window shape, and the banner keeps its height in a landscape one.
    canvas.SetMatchMode(ScreenMatchMode::Expand);
    canvas.UpdatePlacement();
    auto& view = root.AddComponent<AdOverlayView>();
    // Must come before the builders, which take the text keys and the banner height from
    // _settings.
    view._settings = settings;
    view._canvas = &canvas;
    view.BuildFullScreen(RectOf(root));
    view.BuildBanner(RectOf(root));
    return view;
}

// Fills a frame with two stretched siblings, the picture and its placeholder, of which SetPicture
// keeps one active at a time. None of them is a raycast target, so taps go to whatever lies
// behind.
AdOverlayView::PictureSlot AdOverlayView::BuildPicture(RectTransform& parent, float iconSize) {
    const UiPalette& p = UiSkin::Get().palette;
    PictureSlot slot;
    GameObject& picture = Child(parent, "AdPicture");
    RectOf(picture).Stretch();
    auto& image = picture.AddComponent<Image>();
    image.SetRaycastTarget(false);
    slot.picture = &image;

    GameObject& placeholder = Child(parent, "AdPlaceholder");
    RectOf(placeholder).Stretch();
    auto& gradient = placeholder.AddComponent<Image>();
    gradient.SetSprite(SkinTextures::VerticalGradient(Color::FromHex(0xB59CFF), Color::FromHex(0xFFB199)));
    gradient.SetRaycastTarget(false);
    Text& icon = UiFactory::Icon(RectOf(placeholder), "AdPlaceholderIcon", "extension", iconSize, p.surface.WithAlpha(0.85f));
    icon.SetRaycastTarget(false);
    slot.placeholder = &placeholder;
    // Starts the slot without a picture, so the placeholder shows until a texture arrives.
    SetPicture(slot, nullptr);
    return slot;
}

// Creation order is drawing order here: the backdrop comes before the card, and the picture before
// the badge and close button that lie on top of it.
void AdOverlayView::BuildFullScreen(RectTransform& root) {
    const UiSkin& skin = UiSkin::Get();
    const UiPalette& p = skin.palette;
    GameObject& layer = Child(root, "AdFullScreen");
    RectOf(layer).Stretch();
    layer.AddComponent<CanvasGroup>();
    // Takes every tap, so nothing below the advert can be touched.
    GameObject& backdrop = Child(RectOf(layer), "AdBackdrop");
    RectOf(backdrop).Stretch();
    backdrop.AddComponent<Image>().SetColor(Color(0.06f, 0.05f, 0.12f, 0.82f));

    RectTransform& card = UiFactory::Panel(RectOf(layer), "AdCard", CardSize, p.surface, skin.metrics.radiusLarge);
    GameObject& frame = Child(card, "AdPictureFrame");
    RectOf(frame).SetAnchors({0, 1}, {1, 1});
    RectOf(frame).SetPivot({0.5f, 1});
    // Offsets from the card's top edge: with the inset of 28 the frame runs from 28 to 788 units
    // down and is 920 - 56 = 864 wide.
    RectOf(frame).SetOffsetMin({CardInset, -CardInset - CardPictureHeight});
    RectOf(frame).SetOffsetMax({-CardInset, -CardInset});
    _cardPicture = BuildPicture(RectOf(frame), 260);

    RectTransform& badge =
        UiFactory::Localize(UiFactory::Badge(RectOf(frame), "AdBadge", "", Color(0.08f, 0.07f, 0.16f, 0.72f)), "ads_badge");
    PlaceTopLeft(badge, 28, 28);
    Button& close = UiFactory::IconButton(RectOf(frame), "AdCloseButton", "close", ButtonStyle::Light, 96);
    RectOf(close).SetAnchors({1, 1}, {1, 1});
    RectOf(close).SetAnchoredPosition({-72, -72});
    // The listener holds a Ref instead of a bare this, so a tap that arrives after the view is
    // gone does nothing.
    Ref<AdOverlayView> self(this);
    close.onClick.AddListener([self] {
        if (self && self->onCloseTapped) self->onCloseTapped();
    });
    _closeButton = &close;

    const float textTop = CardInset + CardPictureHeight + 44;
    Text& title = UiFactory::LocalizedLabel(card, "AdTitle", _settings.title, TextStyle::Heading, p.textPrimary,
                                   TextAnchor::MiddleLeft, true);
    PlaceTopLeft(RectOf(title), 64, textTop);
    RectOf(title).SetSizeDelta({CardSize.x - 128, 64});
    Text& message = UiFactory::LocalizedLabel(card, "AdMessage", _settings.message, TextStyle::Body, p.textSecondary,
                                     TextAnchor::UpperLeft);
    message.SetWrapping(true);
    PlaceTopLeft(RectOf(message), 64, textTop + 84);
    RectOf(message).SetSizeDelta({CardSize.x - 128, 120});

    // The countdown's words ("Reward in 15", "Reward earned", longer in German) get the room they need
    // right of the bar, with a gap, so the two never meet.
    constexpr float CountdownWidth = 420, CountdownGap = 24;
    // The width is what the words leave over: 920 - 128 - 420 - 24 = 348. The bar covers 64 to 412
    // and the text 436 to 856, so a wider CountdownWidth shortens the bar by the same amount.
    Slider& bar = UiFactory::ProgressBar(card, "AdCountdownBar", CardSize.x - 128 - CountdownWidth - CountdownGap, 0, p.primary);
    bar.GetRectTransform().SetAnchors({0, 0}, {0, 0});
    bar.GetRectTransform().SetPivot({0, 0.5f});
    bar.GetRectTransform().SetAnchoredPosition({64, 92});
    _countdownBar = &bar;
    Text& countdown = UiFactory::Label(card, "AdCountdown", "", TextStyle::Body, p.primaryDark,
                                       TextAnchor::MiddleRight, true);
    RectOf(countdown).SetAnchors({1, 0}, {1, 0});
    RectOf(countdown).SetPivot({1, 0.5f});
    RectOf(countdown).SetAnchoredPosition({-64, 92});
    RectOf(countdown).SetSizeDelta({CountdownWidth, 64});
    _countdownText = &countdown;

    _fullScreen = &layer;
    // Matches the initial _fullScreenOn of false; the two must change together.
    layer.SetActive(false);
}

// The strip spans the full width and is anchored to the bottom edge. Everything inside is placed
// from its vertical centre line, except the thin rule along its top.
void AdOverlayView::BuildBanner(RectTransform& root) {
    const UiSkin& skin = UiSkin::Get();
    const UiPalette& p = skin.palette;
    const float h = _settings.bannerHeight;
    GameObject& strip = Child(root, "AdBanner");
    RectOf(strip).SetAnchors({0, 0}, {1, 0});
    RectOf(strip).SetPivot({0.5f, 0});
    RectOf(strip).SetOffsetMin({0, 0});
    RectOf(strip).SetOffsetMax({0, h});
    // Opaque and a raycast target: the strip is the advert's, nothing below it can be reached.
    strip.AddComponent<Image>().SetColor(p.surface);
    GameObject& rule = Child(RectOf(strip), "AdBannerRule");
    RectOf(rule).SetAnchors({0, 1}, {1, 1});
    RectOf(rule).SetPivot({0.5f, 1});
    RectOf(rule).SetOffsetMin({0, -3});
    RectOf(rule).SetOffsetMax({0, 0});
    auto& ruleImage = rule.AddComponent<Image>();
    ruleImage.SetColor(p.track);
    ruleImage.SetRaycastTarget(false);

    // Leaves 18 units above and below the thumbnail. The default height of 150 gives 114, a frame
    // 159.6 wide and text starting at 211.6; bannerHeight has to stay above 36 for the thumbnail
    // to have any size.
    const float thumb = h - 36;
    GameObject& frame = Child(RectOf(strip), "AdBannerPictureFrame");
    RectOf(frame).SetAnchors({0, 0.5f}, {0, 0.5f});
    RectOf(frame).SetPivot({0, 0.5f});
    RectOf(frame).SetAnchoredPosition({24, 0});
    RectOf(frame).SetSizeDelta({thumb * 1.4f, thumb});
    _bannerPicture = BuildPicture(RectOf(frame), thumb * 0.6f);

    const float textLeft = 24 + thumb * 1.4f + 28;
    Text& title = UiFactory::LocalizedLabel(RectOf(strip), "AdBannerTitle", _settings.title, TextStyle::Body, p.textPrimary,
                                   TextAnchor::MiddleLeft, true);
    RectOf(title).SetAnchors({0, 0.5f}, {0, 0.5f});
    // The title stands on the centre line and the message hangs from it: the title covers -2 to 50
    // and the message -48 to -4, which leaves a gap of 2 units for any strip height.
    RectOf(title).SetPivot({0, 0});
    RectOf(title).SetAnchoredPosition({textLeft, -2});
    RectOf(title).SetSizeDelta({640, 52});
    Text& message = UiFactory::LocalizedLabel(RectOf(strip), "AdBannerMessage", _settings.bannerMessage, TextStyle::Caption,
                                     p.textSecondary, TextAnchor::MiddleLeft);
    RectOf(message).SetAnchors({0, 0.5f}, {0, 0.5f});
    RectOf(message).SetPivot({0, 1});
    RectOf(message).SetAnchoredPosition({textLeft, -4});
    RectOf(message).SetSizeDelta({640, 44});
    RectTransform& badge = UiFactory::Localize(UiFactory::Badge(RectOf(strip), "AdBannerBadge", "", p.primary), "ads_badge");
    badge.SetAnchors({1, 0.5f}, {1, 0.5f});
    badge.SetPivot({1, 0.5f});
    badge.SetAnchoredPosition({-32, 0});

    _banner = &strip;
    strip.SetActive(false);
}

// Starts or restarts the countdown; a negative time counts as zero. Even a zero countdown ends in
// the next Update and not in here, so onCountdownFinished does not fire during this call.
void AdOverlayView::ShowFullScreen(AdFormat format, float countdownSeconds) {
    _format = format;
    _duration = std::max(0.0f, countdownSeconds);
    _remaining = _duration;
    // No real second is -1, so the refresh below must write the words anew, even if the last
    // advert stopped at the same number.
    _shownSecond = -1;
    _finished = false;
    _fullScreenOn = true;
    if (_fullScreen) {
        _fullScreen->SetActive(true);
        // The banner was built after this layer and would otherwise be drawn over the advert.
        _fullScreen->GetTransform().SetAsLastSibling();
    }
    RefreshCountdown();
}

// Clearing the flag stops Update and also keeps OnDestroy from reporting a vanished advert later.
void AdOverlayView::HideFullScreen() {
    _fullScreenOn = false;
    if (_fullScreen) _fullScreen->SetActive(false);
}

void AdOverlayView::ShowBanner() {
    _bannerOn = true;
    if (_banner) _banner->SetActive(true);
}

void AdOverlayView::HideBanner() {
    _bannerOn = false;
    if (_banner) _banner->SetActive(false);
}

float AdOverlayView::BannerPixels() const {
    if (!_bannerOn || !_canvas) return 0.0f;
    return _settings.bannerHeight * _canvas->ScaleFactor();
}

void AdOverlayView::SetFullScreenPicture(const TexturePtr& texture) { SetPicture(_cardPicture, texture); }
void AdOverlayView::SetBannerPicture(const TexturePtr& texture) { SetPicture(_bannerPicture, texture); }

void AdOverlayView::SetPicture(PictureSlot& slot, const TexturePtr& texture) {
    if (slot.placeholder) slot.placeholder->SetActive(texture == nullptr);
    if (!slot.picture) return;
    slot.picture->GetGameObject().SetActive(texture != nullptr);
    // The region is worked out once, from the frame's size at this moment; a later change of size
    // needs another call.
    if (texture) slot.picture->SetTexture(texture, CoverRegion(*texture, RectOf(*slot.picture).Size()));
}

void AdOverlayView::Update() {
    if (!_fullScreenOn || _finished) return;
    _remaining = std::max(0.0f, _remaining - Time::UnscaledDeltaTime());
    // Snaps a tiny rounding remainder to zero, so it does not cost one more frame.
    if (_remaining <= 1e-6f) {
        _remaining = 0.0f;
        _finished = true;
    }
    RefreshCountdown();
    // Comes last, after the display shows the final state, so the callback may hide this advert or
    // start another. _finished stops later updates, which makes it one call per ShowFullScreen.
    if (_finished && onCountdownFinished) onCountdownFinished();
}

// Button and bar are set on each call, the words only when the whole second changes, which spares
// the text a new binding each frame.
void AdOverlayView::RefreshCountdown() {
    const bool rewarded = _format == AdFormat::Rewarded;
    // An interstitial can be closed once its countdown is over; a rewarded one at any time.
    if (_closeButton) _closeButton->GetGameObject().SetActive(rewarded || _finished);
    if (_countdownBar) {
        // With 6 of 15 seconds left the bar stands at 60. A zero duration counts as done and
        // avoids dividing by zero.
        const float done = _duration > 0 ? 1.0f - _remaining / _duration : 1.0f;
        _countdownBar->SetValueWithoutNotify(done * 100.0f);
    }
    // Rounds up, so 14.2 s left reads 15 and zero appears only at the end. The small offset keeps
    // a float error such as 5.00001 from reading 6.
    const int second = static_cast<int>(std::ceil(_remaining - 1e-4f));
    if (second == _shownSecond || !_countdownText) return;
    _shownSecond = second;
    LocalizedText& label = LocalizedText::Bind(*_countdownText, second > 0 ? (rewarded ? "ads_reward_in" : "ads_close_in")
                                                                            : (rewarded ? "ads_reward_earned" : "ads_thanks"));
    label.SetArguments({std::to_string(std::max(second, 0))});
}

// Reports only a full-screen advert that was still up; a banner goes without a call. The flag is
// cleared first, so the callback already sees the advert as not visible.
void AdOverlayView::OnDestroy() {
    if (!_fullScreenOn) return;
    _fullScreenOn = false;
    if (onVanished) onVanished();
}

}  // namespace jigsaw
