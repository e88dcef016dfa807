/*
 * Builds two development scenes in code: one with sprites, materials and a draggable piece, the
 * other with the interface widgets. RegisterSandboxScene ties each builder to a scene name, and a
 * button on the widget page loads the sprite scene. The small helpers create sprites and pieces,
 * while the moving parts are left to the components attached here. Draw order comes from the
 * sorting orders, from -100 for the background to 50 for the tap marker.
 */
#include "app/sandbox/SandboxScene.h"

#include "app/sandbox/SandboxMotion.h"
#include "app/sandbox/SandboxPointer.h"
#include "app/sandbox/SandboxShine.h"
#include "app/sandbox/SandboxTextures.h"
#include "app/sandbox/ui/UiSandbox.h"
#include "content/dev/DevPanels.h"
#include "platform/render/Camera.h"
#include "platform/ui/skin/UiFactory.h"
#include "platform/ui/widgets/Button.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneManager.h"

namespace jigsaw::sandbox {

namespace {

// With a parent the position is an offset from it; without one it is a place in the world.
SpriteRenderer& AddSprite(Scene& scene, const std::string& name, SpritePtr sprite, Vector3 position, int order,
                          Color color = Color::White(), Transform* parent = nullptr) {
    GameObject& go = scene.CreateGameObject(name, parent);
    if (parent != nullptr) {
        go.GetTransform().SetLocalPosition(position);
    } else {
        go.GetTransform().SetPosition(position);
    }
    auto& renderer = go.AddComponent<SpriteRenderer>();
    renderer.SetSprite(std::move(sprite));
    renderer.SetSortingOrder(order);
    renderer.SetColor(color);
    return renderer;
}

// Makes a new material on each call, so the pulsing piece does not change the glow of the
// draggable one.
MaterialPtr PieceMaterial(Color highlight, Color shadow) {
    auto m = Material::Create("Puzzle/Piece");
    m->SetColor("_HiglightColor", highlight);
    m->SetColor("_ShadowColor", shadow);
    m->SetFloat("_Glow", 1.0f);
    m->SetFloat("_RunHighlight", 0.0f);
    return m;
}

// The shadow is the same sprite in translucent black, a child of the piece, so it follows when the
// piece is dragged or turned. Its order 9 puts it just under the piece's 10, yet over the cards
// and the picture.
SpriteRenderer& AddPiece(Scene& scene, const std::string& name, const SpritePtr& sprite, Vector3 position,
                         const MaterialPtr& material) {
    auto& piece = AddSprite(scene, name, sprite, position, 10);
    piece.SetSharedMaterial(material);
    AddSprite(scene, name + "_Shadow", sprite, {0.09f, -0.09f, 0.0f}, 9, {0, 0, 0, 0.35f}, &piece.GetTransform());
    return piece;
}

void BuildSandbox(Scene& scene) {
    GameObject& cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.SetOrthographicSize(9.6f);
    camera.SetBackgroundColor(Color::FromHex(0x14182b));

    auto& background = AddSprite(scene, "Background",
                                 Sprite::Create(MakeGradient(4, 64, Color::FromHex(0x10142a), Color::FromHex(0x2c3a6e))),
                                 {0.0f, 0.0f, 5.0f}, -100);
    background.GetTransform().SetLocalScale({280.0f, 31.0f, 1.0f});

    const TexturePtr landscape = MakeLandscape(256);
    const TexturePtr card = MakeRoundedCard(128, 128, 18.0f);
    // The last argument of Sprite::Create is pixels per unit, written as pixels over the wanted
    // size: 256 / (256 / 8.5) gives 8.5 units. The picture at 256 / 32 = 8 units leaves a rim of
    // 0.25 on each side.
    AddSprite(scene, "Frame", Sprite::Create(MakeRoundedCard(256, 256, 20.0f), {0.5f, 0.5f}, 256.0f / 8.5f),
              {0.0f, 4.4f, 0.0f}, 0, Color::FromHex(0xf3e9d2));
    auto& picture = AddSprite(scene, "Picture", Sprite::Create(landscape, {0.5f, 0.5f}, 32.0f), {0.0f, 4.4f, 0.0f}, 1);
    auto shine = Material::Create("UI/ShineEffect");
    shine->SetTexture("_MaskTex", MakeShineMask(128));
    shine->SetVector("_MaskOffset", {1.0f, 0.0f, 0.0f, 0.0f});
    picture.SetSharedMaterial(shine);
    picture.GetGameObject().AddComponent<SandboxShine>();

    const SpritePtr cardSprite = Sprite::Create(card, {0.5f, 0.5f}, 128.0f / 2.6f);
    AddSprite(scene, "Card Blue", cardSprite, {-2.1f, -1.4f, 0.0f}, 1, Color::FromHex(0x3d7bd9));
    // The blue and red cards are 2.6 units wide with centres 1.1 and 1.0 apart, so they overlap;
    // order 2 puts red on top of blue.
    AddSprite(scene, "Card Red", cardSprite, {-1.0f, -2.4f, 0.0f}, 2, Color::FromHex(0xe0524a));
    auto& tilted = AddSprite(scene, "Card Tilted", cardSprite, {2.4f, -1.9f, 0.0f}, 1,
                             Color::FromHex(0x47b36b).WithAlpha(0.85f));
    tilted.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 30.0f});

    // The piece is cut from the landscape's own pixels, so it matches the picture above. Both
    // pieces share this sprite, 200 pixels shown 3.2 units wide, and differ only in material.
    const SpritePtr pieceSprite = Sprite::Create(MakePiece(*landscape, 200), {0.5f, 0.5f}, 200.0f / 3.2f);
    auto& draggable = AddPiece(scene, "piece_0x0", pieceSprite, {-2.4f, -6.2f, 0.0f},
                               PieceMaterial({1, 1, 1, 0.6f}, {0, 0, 0, 0.5f}));
    auto& animated = AddPiece(scene, "piece_1x0", pieceSprite, {2.4f, -6.2f, 0.0f},
                              PieceMaterial(Color::Yellow(), Color::Yellow()));
    // Only this piece moves by itself; on the draggable one the motion would overwrite the dragged
    // position every frame.
    animated.GetGameObject().AddComponent<SandboxMotion>();

    GameObject& marker = scene.CreateGameObject("Tap Marker");
    auto& ring = marker.AddComponent<SpriteRenderer>();
    ring.SetSprite(Sprite::Create(MakeRing(96, 8.0f), {0.5f, 0.5f}, 96.0f / 1.2f));
    ring.SetSortingOrder(50);
    ring.SetColor(Color(1.0f, 1.0f, 1.0f, 0.9f));
    // Hidden until the first press, when SandboxPointer moves it there and shows it.
    marker.SetActive(false);

    GameObject& controller = scene.CreateGameObject("Sandbox Controller");
    auto& pointer = controller.AddComponent<SandboxPointer>();
    // Both must be set before the pointer's Start, which takes the piece's home position from
    // draggable.
    pointer.draggable = &draggable;
    pointer.marker = &marker;
}

}  // namespace

// Sets up a camera, lets BuildUiSandbox make the page, then adds its own buttons to that canvas.
// The canvas and the popup are found by name, so renaming them there means changing them here;
// without the canvas the scene is left with no extra buttons.
void BuildWidgetSandbox(Scene& scene) {
    GameObject& cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    cameraObject.AddComponent<Camera>().SetOrthographicSize(9.6f);
    BuildUiSandbox(scene);
    GameObject* canvas = scene.Find("UiSandboxCanvas");
    if (canvas == nullptr) return;
    Button& sprites = UiFactory::IconButton(canvas->GetTransform(), "SandboxSpritesButton", "extension",
                                            ButtonStyle::Light, 110);
    // Anchored to the top right corner, so the offset of -440, -120 is counted left and down from
    // it whatever the screen's width.
    sprites.GetRectTransform().SetAnchors({1, 1}, {1, 1});
    sprites.GetRectTransform().SetAnchoredPosition({-440, -120});
    sprites.GetTransform().SetSiblingIndex(1);  // over the backdrop, under the popup
    sprites.onClick.AddListener([] { SceneManager::Get().LoadScene(SpriteSandboxSceneName); });
    DevPanels::AddDevButtons(canvas->GetTransform());
    // The buttons added above come after the popup in sibling order and would be drawn over it, so
    // the popup is moved to the end once they are all in place.
    if (GameObject* popup = scene.Find("SandboxPopup")) popup->GetTransform().SetAsLastSibling();
}

// Only the builders are registered here; a scene is built when its name is loaded. This has to run
// before either name is passed to LoadScene.
void RegisterSandboxScene() {
    SceneManager::Get().RegisterScene(SandboxSceneName, BuildWidgetSandbox);
    SceneManager::Get().RegisterScene(SpriteSandboxSceneName, BuildSandbox);
}

}  // namespace jigsaw::sandbox
