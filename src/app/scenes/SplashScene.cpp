// "Splash": the first scene. A logo over the backdrop and a loading circle while the remote
// configuration arrives; the Splash component leaves for the menu.
#include "app/scenes/GameScenes.h"
#include "app/scenes/Rotate.h"
#include "app/scenes/Splash.h"
#include "core/EventDispatchController.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectOf.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Scene.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/Image.h"
#include "platform/ui/skin/SkinTextures.h"
#include "platform/ui/skin/UiFactory.h"
#include "platform/ui/skin/UiSkin.h"
#include "platform/ui/text/Text.h"

namespace jigsaw {

namespace {


// Positive y is up. With centred pivots the 360-high logo at 220 spans 40 to 400, the 120-high
// title at -60 spans -120 to 0, and the 80-high tagline at -160 spans -200 to -120, so the three
// stack without overlap.
void BuildLogo(Transform& root) {
    const UiPalette& p = UiSkin::Get().palette;
    RectTransform& logo = UiFactory::Node(root, "SplashLogo", {360, 360});
    logo.SetAnchoredPosition({0, 220});
    RectTransform& disc = UiFactory::Node(logo, "Disc", {360, 360});
    Image& face = disc.GetGameObject().AddComponent<Image>();
    face.SetSprite(SkinTextures::Circle(360));
    face.SetColor(p.primary);
    face.SetRaycastTarget(false);
    // The piece turns like a coin on its edge.
    Text& piece = UiFactory::Icon(logo, "SplashPiece", "extension", 220, p.textOnPrimary);
    // The spinner sits on the piece and not on the logo node, so the disc behind it stays still.
    piece.GetGameObject().AddComponent<Rotate>();
    Text& title = UiFactory::LocalizedLabel(root, "SplashTitle", "menu_app_title", TextStyle::Display, p.textPrimary,
                                   TextAnchor::MiddleCenter, true);
    RectOf(title).SetSizeDelta({1000, 120});
    RectOf(title).SetAnchoredPosition({0, -60});
    Text& tagline = UiFactory::LocalizedLabel(root, "SplashTagline", "menu_splash_tagline", TextStyle::Heading,
                                     p.textSecondary);
    RectOf(tagline).SetSizeDelta({1000, 80});
    RectOf(tagline).SetAnchoredPosition({0, -160});
    RectTransform& circle = UiFactory::LoadingCircle(root, "SplashLoading", 120, p.primary);
    // Both anchors are at the bottom centre, so the circle keeps its 260 units from the lower edge
    // whatever the canvas height.
    circle.SetAnchors({0.5f, 0}, {0.5f, 0});
    circle.SetAnchoredPosition({0, 260});
}

}  // namespace

void BuildSplashScene(Scene& scene) {
    // An existing bus is kept, so that listeners already subscribed to it are not left on an old
    // one.
    if (EventDispatchController::Instance() == nullptr) {
        scene.CreateGameObject("EventDispatchController").AddComponent<EventDispatchController>();
    }
    GameObject& cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    cameraObject.AddComponent<Camera>().SetBackgroundColor(UiSkin::Get().palette.background);
    Transform& root = UiFactory::ScreenCanvas(scene, "SplashCanvas", 100).GetTransform();
    UiFactory::Backdrop(root);
    BuildLogo(root);
    // Added last because its Start can ask for the menu at once when the configuration is already
    // there.
    scene.CreateGameObject("Splash").AddComponent<Splash>();
}

}  // namespace jigsaw
