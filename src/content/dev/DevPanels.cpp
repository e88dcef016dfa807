/*
 * Builds the developer panels on demand and adds the buttons that open them. A click leads to one
 * of the Open methods, which returns the panel already in the scene or builds the common frame,
 * puts a scroll area in its body and attaches the list component to it. The panels live as scene
 * objects, and the close button destroys the root with everything under it. Listeners therefore
 * hold Ref handles and test them before use.
 */
#include "content/dev/DevPanels.h"

#include "content/dev/ImageLoader.h"
#include "content/dev/RemoteConfigDebugger.h"
#include "platform/core/Log.h"
#include "platform/engine/EngineSettings.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectOf.h"
#include "platform/scene/Scene.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/CanvasGroup.h"
#include "platform/ui/skin/UiFactory.h"
#include "platform/ui/skin/UiSkin.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/ScrollRect.h"

namespace jigsaw {

namespace {

// Room kept above the body for the title, info line and buttons: the buttons start 186 below the
// card's top and are 110 high, so they end at 296.
constexpr float HeaderHeight = 330;
constexpr float CardMargin = 40;

// Takes y as a distance down from the parent's top edge. The interface's y axis points up, hence
// the minus: (48, 36) lies 48 to the right and 36 below the corner.
void PlaceTopLeft(RectTransform& rt, float x, float y) {
    rt.SetAnchors({0, 1}, {0, 1});
    rt.SetPivot({0, 1});
    rt.SetAnchoredPosition({x, -y});
}

// A vertical scroll area filling the frame's body; the list component goes on it.
ScrollRect& BodyScroll(const DevPanels::Frame& frame, const std::string& name) {
    ScrollRect& scroll = UiFactory::ScrollArea(*frame.body, name, {100, 100}, false, true);
    // The size of 100 by 100 given above is only provisional; stretching makes the area follow the
    // body.
    scroll.GetRectTransform().Stretch();
    return scroll;
}

}  // namespace

bool DevPanels::IsEnabled() { return EngineSettings::Current().dev; }

DevPanels::Frame DevPanels::BuildFrame(Scene& scene, const std::string& rootName, std::string_view title) {
    const UiSkin& skin = UiSkin::Get();
    const UiPalette& p = skin.palette;
    // The frame holds plain pointers to scene objects and owns none of them, so they must not be
    // used after the root is destroyed.
    Frame frame;
    Canvas& canvas = UiFactory::ScreenCanvas(scene, rootName, SortingOrder);
    GameObject& canvasObject = canvas.GetGameObject();
    frame.root = &static_cast<RectTransform&>(canvas.GetTransform());
    UiFactory::Fader(*frame.root, rootName + "Fader");

    RectTransform& card = UiFactory::Panel(*frame.root, rootName + "Card", {100, 100}, p.surface, skin.metrics.radiusLarge);
    card.Stretch(CardMargin, CardMargin, CardMargin, CardMargin * 2);
    frame.card = &card;
    Text& heading = UiFactory::Label(card, "Title", title, TextStyle::Heading, p.textPrimary, TextAnchor::MiddleLeft, true);
    PlaceTopLeft(RectOf(heading), 48, 36);
    RectOf(heading).SetSizeDelta({700, 80});
    Text& info = UiFactory::Label(card, "Info", "", TextStyle::Small, p.textSecondary, TextAnchor::MiddleLeft);
    PlaceTopLeft(RectOf(info), 50, 118);
    RectOf(info).SetSizeDelta({880, 48});
    frame.info = &info;

    Button& close = UiFactory::IconButton(card, rootName + "CloseButton", "close", ButtonStyle::Secondary, 96);
    close.GetRectTransform().SetAnchors({1, 1}, {1, 1});
    close.GetRectTransform().SetAnchoredPosition({-78, -76});
    // The listener keeps a Ref instead of a raw pointer so that it can tell whether the panel
    // still exists.
    Ref<GameObject> root(&canvasObject);
    close.onClick.AddListener([root] {
        if (root) Destroy(*root);
    });

    GameObject& body = scene.CreateUIObject("Body", &card);
    static_cast<RectTransform&>(body.GetTransform()).Stretch(0, 36, 0, HeaderHeight);
    frame.body = &static_cast<RectTransform&>(body.GetTransform());
    return frame;
}

void DevPanels::SetFittingText(Text& text, std::string_view value, float fontSize, float width) {
    // The full size is set again before measuring, because an earlier call may have shrunk this
    // label. Width is taken to grow in proportion to font size: at size 32, a text 400 wide in a
    // space of 300 gets 32 * 300 / 400 = 24. Texts that fit are not enlarged.
    text.SetFontSize(fontSize);
    text.SetText(value);
    const float rendered = text.RenderedWidth();
    if (rendered > width) text.SetFontSize(fontSize * width / rendered);
}

Button& DevPanels::HeaderButton(const Frame& frame, std::string name, std::string_view label, int slot) {
    Button& button = UiFactory::TextButton(*frame.card, std::move(name), label,
                                           slot == 0 ? ButtonStyle::Primary : ButtonStyle::Secondary, {300, 110});
    // Slots are 324 apart, the button width of 300 plus a gap of 24: slot 0 starts at 48 and slot
    // 1 at 372.
    PlaceTopLeft(button.GetRectTransform(), 48 + 324.0f * static_cast<float>(slot), 186);
    return button;
}

RemoteConfigDebugger& DevPanels::OpenRemoteConfigDebugger(Scene& scene) {
    // The name must match the root name given to BuildFrame below, or a second panel would be
    // stacked on the open one. If an object has the name but no debugger beneath it, a new panel
    // is built.
    if (GameObject* open = scene.Find("RemoteConfigDebugger")) {
        if (auto* debugger = open->GetComponentInChildren<RemoteConfigDebugger>()) return *debugger;
    }
    Frame frame = BuildFrame(scene, "RemoteConfigDebugger", "Remote config");
    ScrollRect& scroll = BodyScroll(frame, "RemoteConfigList");
    // The component sits on the scroll area's object, below the root, which is why the search
    // above looks through children.
    auto& debugger = scroll.GetGameObject().AddComponent<RemoteConfigDebugger>();
    // Handed over before the first Refresh, so the label is already in place when the list is
    // filled.
    debugger.SetInfoText(frame.info);
    // The button listeners outlive this call, so they capture a handle that can be tested, not the
    // local reference.
    Ref<RemoteConfigDebugger> self(&debugger);
    HeaderButton(frame, "RemoteConfigRefreshButton", "Refresh", 0).onClick.AddListener([self] {
        if (self) self->Refresh();
    });
    HeaderButton(frame, "RemoteConfigResetButton", "Reset", 1).onClick.AddListener([self] {
        if (self) self->ResetDevValues();
    });
    debugger.Refresh();
    Log::Info("RemoteConfigDebugger: {} keys", debugger.Params().size());
    return debugger;
}

ImageLoader& DevPanels::OpenImageLoader(Scene& scene) {
    // The same reuse rule as for the debugger: the root name here and in BuildFrame must stay
    // equal.
    if (GameObject* open = scene.Find("ImageLoader")) {
        if (auto* gallery = open->GetComponentInChildren<ImageLoader>()) return *gallery;
    }
    Frame frame = BuildFrame(scene, "ImageLoader", "Image loader");
    ScrollRect& scroll = BodyScroll(frame, "ImageLoaderGrid");
    auto& gallery = scroll.GetGameObject().AddComponent<ImageLoader>();
    gallery.SetInfoText(frame.info);
    Ref<ImageLoader> self(&gallery);
    HeaderButton(frame, "ImageLoaderRefreshButton", "Refresh", 0).onClick.AddListener([self] {
        if (self) self->Refresh();
    });
    // The first fill; later ones come from the Refresh button, which makes the same call.
    gallery.Refresh();
    Log::Info("ImageLoader: {} previews", gallery.Previews().size());
    return gallery;
}

void DevPanels::AddDevButtons(Transform& parent) {
    // Outside dev mode the parent is left unchanged.
    if (!IsEnabled()) return;
    // Stacked in the lower right corner, out of the way of the screen's own header.
    const struct {
        const char* name;
        const char* icon;
        float y;
        // Chooses the panel the click opens: true for the remote configuration, false for the
        // image loader.
        bool remote;
    } buttons[] = {{"DevRemoteConfigButton", "tune", 250, true}, {"DevImageLoaderButton", "photo_library", 110, false}};
    for (const auto& b : buttons) {
        Button& button = UiFactory::IconButton(parent, b.name, b.icon, ButtonStyle::Accent, 110);
        button.GetRectTransform().SetAnchors({1, 0}, {1, 0});
        // Measured from the lower right corner. The heights 250 and 110 are 140 apart, which
        // leaves 30 between two buttons of size 110.
        button.GetRectTransform().SetAnchoredPosition({-100, b.y});
        Ref<GameObject> self(&button.GetGameObject());
        // Copied because b refers into an array local to this function, which no longer exists
        // when the button is clicked.
        const bool remote = b.remote;
        button.onClick.AddListener([self, remote] {
            if (!self) return;
            if (remote) {
                // The scene is asked for at click time through the button, so the listener need
                // not hold a reference to it.
                OpenRemoteConfigDebugger(self->GetScene());
            } else {
                OpenImageLoader(self->GetScene());
            }
        });
    }
}

}  // namespace jigsaw
