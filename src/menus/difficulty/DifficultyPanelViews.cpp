/*
 * Builds the difficulty panel as a tree of UI objects and draws the small textures it needs pixel
 * by pixel. Build stacks the picture, the size list and the rotation row downwards from the top
 * edge by adding up constants, and ties the play button to the bottom edge. Refs to the parts that
 * change later go into DifficultyPanelControls; texts and pictures that depend on the puzzle start
 * empty or hidden for the panel to fill. Corner pieces and square grids are kept in plain static
 * caches, so calls belong on one thread.
 */
#include "menus/difficulty/DifficultyPanelViews.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "gameplay/win/PictureCreditLine.h"
#include "platform/core/Mathf.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectOf.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Scene.h"
#include "platform/ui/core/Image.h"
#include "platform/ui/layout/ContentSizeFitter.h"
#include "platform/ui/layout/HorizontalLayoutGroup.h"
#include "platform/ui/lists/SnappingList.h"
#include "platform/ui/skin/UiFactory.h"
#include "platform/ui/skin/UiSkin.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/ScrollRect.h"
#include "platform/ui/widgets/Toggle.h"

namespace jigsaw {

namespace {

// Side of the outer frame. The picture inside loses the inset on both sides: 880 - 2 * 18 = 844
// units.
constexpr float kPictureSide = 880.0f;
constexpr float kPictureInset = 18.0f;
constexpr float kPictureTop = 180.0f;
constexpr float kPictureRadius = 44.0f;
// Narrow enough that the two sizes after the selected one are on screen and can be tapped.
constexpr Vector2 kCellSize{210, 270};
// With the cell width this sets the step from one size to the next: 210 + 16 = 226 units.
constexpr float kCellSpacing = 16.0f;
constexpr float kListHeight = 300.0f;
constexpr int kGridSpriteSide = 256;
// Texture pixels, not screen units: RoundCorners stretches the piece to the radius it is given.
constexpr int kCornerSide = 48;

const UiSkin& Skin() { return UiSkin::Get(); }

// Anchored to the parent's top centre, its own top edge at top units below the parent's.
void PlaceFromTop(RectTransform& rt, float top) {
    // Anchor and pivot share the top centre, so a change of height grows downwards and leaves the
    // top edge in place. Y points up, hence the minus sign below.
    rt.SetAnchors({0.5f, 1}, {0.5f, 1});
    rt.SetPivot({0.5f, 1});
    rt.SetAnchoredPosition({0, -top});
}

// A corner of the given colour with a quarter circle cut out, laid over a square picture's corner
// so the picture reads as rounded. corner: 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right.
TexturePtr CornerSprite(int corner, Color color) {
    // The corner is the whole cache key, so the colour of the first call for a corner is the one
    // kept.
    static std::array<TexturePtr, 4> cache;
    if (cache[static_cast<size_t>(corner)]) return cache[static_cast<size_t>(corner)];
    auto texture = std::make_shared<Texture2D>(kCornerSide, kCornerSide);
    const bool left = corner == 0 || corner == 2;
    const bool top = corner == 0 || corner == 1;
    // The arc's centre is the corner of the piece that points into the picture.
    const float cx = left ? kCornerSide : 0.0f;
    // Row 0 is the bottom of the texture, so a top piece has its centre at y = 0. For the top-left
    // piece the centre is (48, 0), its lower right corner.
    const float cy = top ? 0.0f : kCornerSide;
    for (int y = 0; y < kCornerSide; ++y) {
        for (int x = 0; x < kCornerSide; ++x) {
            // The half pixel moves the sample from the pixel's edge to its centre.
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            // Gives a one-pixel soft edge along the arc: a distance of 47.5 yields 0, 48 yields
            // 0.5 and 48.5 yields 1. In the top-left piece, pixel (47, 0) lies near the centre and
            // stays clear, while pixel (0, 47) is about 67 away and is fully painted.
            const float cover = Mathf::Clamp01(d - kCornerSide + 0.5f);
            texture->SetPixel(x, y, Color32::From(color.WithAlpha(cover)));
        }
    }
    texture->SetName("picture_corner");
    texture->Apply();
    cache[static_cast<size_t>(corner)] = texture;
    return texture;
}

}  // namespace

void DifficultyPanelViews::RoundCorners(RectTransform& frame, float radius) {
    const Color color = Skin().palette.surface;
    for (int corner = 0; corner < 4; ++corner) {
        // Turns the corner number into anchor coordinates with y upwards, so 1, the top right,
        // becomes (1, 1) and 2, the bottom left, becomes (0, 0).
        const float ax = (corner == 0 || corner == 2) ? 0.0f : 1.0f;
        const float ay = (corner == 0 || corner == 1) ? 1.0f : 0.0f;
        RectTransform& rt = UiFactory::Node(frame, "Corner" + std::to_string(corner), {radius, radius});
        rt.SetAnchors({ax, ay}, {ax, ay});
        // With the pivot equal to the anchor, the piece lies inside the frame and flush with its
        // corner at any frame size.
        rt.SetPivot({ax, ay});
        rt.SetAnchoredPosition({0, 0});
        auto& image = rt.GetGameObject().AddComponent<Image>();
        image.SetTexture(CornerSprite(corner, color));
        // The pieces are decoration and must not take taps meant for what lies below them.
        image.SetRaycastTarget(false);
    }
}

namespace {

Image& StretchedImage(RectTransform& parent, std::string name, float inset) {
    RectTransform& rt = UiFactory::Node(parent, std::move(name));
    rt.Stretch(inset, inset, inset, inset);
    auto& image = rt.GetGameObject().AddComponent<Image>();
    image.SetRaycastTarget(false);
    return image;
}

void BuildPicture(RectTransform& root, DifficultyPanelControls& c) {
    const UiPalette& p = Skin().palette;
    // The outer radius is the inner one plus the inset, 44 + 18 = 62, so both arcs share a centre
    // and the border keeps its width round the corner.
    RectTransform& card = UiFactory::Panel(root, "PictureFrame", {kPictureSide, kPictureSide}, p.surface, kPictureRadius + kPictureInset);
    PlaceFromTop(card, kPictureTop);
    RectTransform& picture = UiFactory::Node(card, "Picture");
    picture.Stretch(kPictureInset, kPictureInset, kPictureInset, kPictureInset);

    // The zero size is only a start: Stretch on the next line makes it follow the picture area.
    RectTransform& placeholder = UiFactory::Panel(picture, "PicturePlaceholder", {0, 0}, p.surfaceAlt, kPictureRadius, false);
    placeholder.Stretch();
    Text& icon = UiFactory::Icon(placeholder, "Icon", "image", 220, p.track);
    icon.SetRaycastTarget(false);
    c.previewPlaceholder = &placeholder.GetGameObject();

    Image& preview = StretchedImage(picture, "Preview", 0);
    preview.SetPreserveAspect(true);  // a picture that is not square is shown whole
    // Placeholder and preview are opposites: the panel starts with the first visible and swaps
    // them when a texture arrives.
    preview.GetGameObject().SetActive(false);
    c.preview = &preview;
    Image& grid = StretchedImage(picture, "GridPreview", 0);
    // Must match the preview's setting. The grid texture has the picture's proportions, so both
    // are fitted into the same rectangle and the lines meet the picture's edges.
    grid.SetPreserveAspect(true);
    grid.SetColor(Color(1, 1, 1, 0.9f));
    grid.GetGameObject().SetActive(false);
    c.gridPreview = &grid;
    c.creditLine = &PictureCreditLine::Attach(picture);
    // Added last so that the corners lie over the preview and the grid and cut both.
    DifficultyPanelViews::RoundCorners(picture, kPictureRadius);
}

DifficultyCellView BuildCell(RectTransform& content, int index) {
    const UiSkin& skin = Skin();
    const UiPalette& p = skin.palette;
    DifficultyCellView view;
    RectTransform& cell = UiFactory::Panel(content, "DifficultyCell" + std::to_string(index), kCellSize, p.surface,
                                           skin.metrics.radiusLarge);
    Transform* background = cell.Find("Background");
    // The visible face is a child of the panel, found by name. Without it the cell still works,
    // but has nothing to tint.
    Image* face = background ? background->GetGameObject().GetComponent<Image>() : nullptr;
    view.face = face;
    Text& pieces = UiFactory::Label(cell, "Pieces", "", TextStyle::Display, p.textPrimary, TextAnchor::MiddleCenter, true);
    // Offsets of 62, -2 and -78 put the piece count above the caption and the caption above the
    // reward.
    RectOf(pieces).SetSizeDelta({kCellSize.x, 100});
    RectOf(pieces).SetAnchoredPosition({0, 62});
    // The texts in the cell let taps through, so the button on the cell itself gets them.
    pieces.SetRaycastTarget(false);
    view.pieces = &pieces;
    Text& caption = UiFactory::LocalizedLabel(cell, "Caption", "menu_difficulty_pieces", TextStyle::Small, p.textSecondary);
    RectOf(caption).SetSizeDelta({kCellSize.x, 40});
    RectOf(caption).SetAnchoredPosition({0, -2});
    caption.SetRaycastTarget(false);
    view.caption = &caption;

    // Coin and amount share a parent so that the panel can hide them together when coins are off.
    RectTransform& rewardRow = UiFactory::Node(cell, "RewardRow", {200, 56});
    rewardRow.SetAnchoredPosition({0, -78});
    Text& coin = UiFactory::Icon(rewardRow, "Coin", "monetization_on", 46, p.gold);
    RectOf(coin).SetAnchoredPosition({-44, 0});
    coin.SetRaycastTarget(false);
    Text& reward = UiFactory::Label(rewardRow, "Reward", "", TextStyle::Caption, p.textPrimary, TextAnchor::MiddleLeft, true);
    RectOf(reward).SetSizeDelta({120, 56});
    RectOf(reward).SetAnchoredPosition({42, 0});
    reward.SetRaycastTarget(false);
    view.reward = &reward;
    view.rewardRow = &rewardRow.GetGameObject();

    // The button sits on the cell's root, which makes the whole 210 x 270 cell the tap area, not
    // just its texts.
    auto& button = cell.GetGameObject().AddComponent<Button>();
    if (face != nullptr) button.SetTargetGraphic(face);
    view.button = &button;
    return view;
}

void BuildList(RectTransform& root, DifficultyPanelControls& c, float top) {
    const UiPalette& p = Skin().palette;
    Text& heading = UiFactory::LocalizedLabel(root, "DifficultyHeading", "menu_difficulty_heading", TextStyle::Heading, p.textPrimary,
                                     TextAnchor::MiddleCenter, true);
    RectOf(heading).SetSizeDelta({900, 64});
    PlaceFromTop(RectOf(heading), top);
    Text& reward = UiFactory::LocalizedLabel(root, "RewardCaption", "menu_difficulty_reward", TextStyle::Caption,
                                    p.textSecondary);
    RectOf(reward).SetSizeDelta({900, 48});
    PlaceFromTop(RectOf(reward), top + 66);
    // The object is handed out, not the text, because the panel only shows or hides it.
    c.rewardCaption = &reward.GetGameObject();

    ScrollRect& scroll = UiFactory::ScrollArea(root, "DifficultyList", {1080, kListHeight}, true, false);
    PlaceFromTop(scroll.GetRectTransform(), top + 116);
    scroll.SetDecelerationRate(0.05f);
    RectTransform& content = *scroll.Content();
    auto& layout = content.GetGameObject().AddComponent<HorizontalLayoutGroup>();
    // The first and last cells can come to rest in the middle.
    const float side = (1080.0f - kCellSize.x) * 0.5f;
    // The padding is (1080 - 210) / 2 = 435, so the first cell spans 435 to 645 with its middle at
    // 540, the middle of the list. The content is then 2 * 435 + 6 * 210 + 5 * 16 = 2210 wide and
    // can scroll 1130, exactly five steps of 226.
    layout.SetPadding({side, side, 0, 0});
    layout.SetSpacing(kCellSpacing);
    // Cells keep the size they were built with. Letting the layout resize them would break the
    // even step and the padding worked out from kCellSize.
    layout.SetChildControlSize(false, false);
    layout.SetChildForceExpand(false, false);
    layout.SetChildAlignment(TextAnchor::MiddleLeft);
    content.GetGameObject().AddComponent<ContentSizeFitter>().SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    // Cells are stored in the order they stand in the list, so one index serves for the cell, its
    // item and the list's selection.
    for (int i = 0; i < DifficultyPanelViews::CellCount; ++i) c.cells.push_back(BuildCell(content, i));
    auto& snapping = scroll.GetGameObject().AddComponent<SnappingList>();
    // A cell that isn't selected is drawn about 176 x 227 instead of 210 x 270.
    snapping.SetUnselectedScale(0.84f);
    c.list = &snapping;
}

void BuildRotation(RectTransform& root, DifficultyPanelControls& c, float top) {
    const UiSkin& skin = Skin();
    const UiPalette& p = skin.palette;
    // A radius of 55 is half the height of 110, which makes both ends of the row half circles.
    RectTransform& row = UiFactory::Panel(root, "RotationRow", {760, 110}, p.surface, 55, false);
    PlaceFromTop(row, top);
    Text& icon = UiFactory::Icon(row, "Icon", "screen_rotation", 60, p.primary);
    RectOf(icon).SetAnchors({0, 0.5f}, {0, 0.5f});
    RectOf(icon).SetAnchoredPosition({70, 0});
    Text& label = UiFactory::LocalizedLabel(row, "Label", "menu_difficulty_rotate", TextStyle::Body, p.textPrimary, TextAnchor::MiddleLeft, true);
    RectOf(label).SetAnchors({0, 0.5f}, {0, 0.5f});
    RectOf(label).SetPivot({0, 0.5f});
    RectOf(label).SetSizeDelta({360, 70});
    RectOf(label).SetAnchoredPosition({124, 0});
    Text& off = UiFactory::LocalizedLabel(row, "RotationOff", "menu_difficulty_off", TextStyle::Caption, p.textSecondary, TextAnchor::MiddleRight);
    RectOf(off).SetAnchors({1, 0.5f}, {1, 0.5f});
    RectOf(off).SetPivot({1, 0.5f});
    RectOf(off).SetSizeDelta({100, 60});
    // Measured from the row's right edge. The switch ends 36 units from that edge, so 164 units
    // are left for it between the two.
    RectOf(off).SetAnchoredPosition({-200, 0});
    c.rotationOffIndicator = &off.GetGameObject();
    // Starts off, in step with the "off" text, which is visible from the start. The panel must
    // change the two together.
    Toggle& toggle = UiFactory::Switch(row, "RotationToggle", false);
    toggle.GetRectTransform().SetAnchors({1, 0.5f}, {1, 0.5f});
    toggle.GetRectTransform().SetPivot({1, 0.5f});
    toggle.GetRectTransform().SetAnchoredPosition({-36, 0});
    c.rotationToggle = &toggle;
    c.rotationRow = &row.GetGameObject();
}

}  // namespace

GameObject& DifficultyPanelViews::Build(Transform& parent, DifficultyPanelControls& c) {
    const UiSkin& skin = Skin();
    const UiPalette& p = skin.palette;
    GameObject& root = parent.GetGameObject().GetScene().CreateUIObject("GenerationNewOrUpdatePuzzle", &parent);
    RectOf(root).Stretch();
    // Opaque and hit everywhere: the picture list underneath never takes a tap.
    UiFactory::Backdrop(root.GetTransform(), "DifficultyBackdrop");

    Button& back = UiFactory::IconButton(root.GetTransform(), "DifficultyBackButton", "arrow_back", ButtonStyle::Light,
                                         skin.metrics.iconButtonSize);
    RectOf(back).SetAnchors({0, 1}, {0, 1});
    RectOf(back).SetAnchoredPosition({100, -100});
    c.backButton = &back;
    Text& title = UiFactory::LocalizedLabel(root.GetTransform(), "DifficultyTitle", "menu_difficulty_title", TextStyle::Title, p.textPrimary,
                                   TextAnchor::MiddleCenter, true);
    RectOf(title).SetSizeDelta({640, 90});
    RectOf(title).SetAnchors({0.5f, 1}, {0.5f, 1});
    RectOf(title).SetAnchoredPosition({0, -100});

    RectTransform& rt = RectOf(root);
    BuildPicture(rt, c);
    // Comes to 180 + 880 + 30 = 1090, just below the picture frame.
    const float listTop = kPictureTop + kPictureSide + 30;
    BuildList(rt, c, listTop);
    // Repeats the 116 that BuildList leaves above its scroll area, so the two must change
    // together: 1090 + 116 + 300 + 14 = 1520.
    BuildRotation(rt, c, listTop + 116 + kListHeight + 14);

    Button& play = UiFactory::Localize(
        UiFactory::TextButton(root.GetTransform(), "PlayButton", "", ButtonStyle::Success, {700, 156}), "menu_play");
    // Tied to the bottom edge, unlike the parts above. On a taller screen the extra room opens
    // between the rotation row and this button.
    RectOf(play).SetAnchors({0.5f, 0}, {0.5f, 0});
    RectOf(play).SetAnchoredPosition({0, 150});
    Text& glyph = UiFactory::Icon(play.GetTransform(), "Icon", "play_arrow", 76, p.textOnPrimary);
    RectOf(glyph).SetAnchors({0, 0.5f}, {0, 0.5f});
    RectOf(glyph).SetAnchoredPosition({250, 0});
    // The inset of 110 shifts the caption off the button's centre to make room for the arrow. A
    // button without that child is left as it is.
    if (Transform* label = play.GetTransform().Find("Label")) static_cast<RectTransform&>(*label).Stretch(110, 0, 0, 0);
    c.playButton = &play;
    return root;
}

namespace {

// Two-pixel lines between cols x rows cells of a w x h texture.
TexturePtr DrawGrid(int cols, int rows, int w, int h) {
    auto texture = std::make_shared<Texture2D>(w, h);
    const Color32 line{255, 255, 255, 230};
    // Starts at 1 and stops before cols, so only inner borders are drawn and one column gives no
    // line at all.
    for (int k = 1; k < cols; ++k) {
        // Each line is worked out from k, not by adding a rounded step, so rounding errors don't
        // pile up. With 6 columns in 256 pixels the first border is 42.67, rounded to 43, and
        // columns 42 and 43 are painted.
        const int at = static_cast<int>(std::lround(k * static_cast<float>(w) / static_cast<float>(cols)));
        for (int x = at - 1; x <= at; ++x)
            for (int y = 0; y < h; ++y) texture->SetPixel(x, y, line);
    }
    for (int k = 1; k < rows; ++k) {
        const int at = static_cast<int>(std::lround(k * static_cast<float>(h) / static_cast<float>(rows)));
        for (int y = at - 1; y <= at; ++y)
            for (int x = 0; x < w; ++x) texture->SetPixel(x, y, line);
    }
    texture->SetName("grid_" + std::to_string(cols) + "x" + std::to_string(rows));
    texture->Apply();
    return texture;
}

}  // namespace

TexturePtr DifficultyPanelViews::GridSprite(int n) {
    static std::array<TexturePtr, CellCount> cache;
    // Maps 4, 6, 8, 10, 12 and 14 to slots 0 to 5. Integer division also sends 3 and 5 to slot 0,
    // which is why the next line tests for odd numbers as well.
    const int slot = (n - 4) / 2;
    if (n < 2 || slot < 0 || slot >= CellCount || (n % 2) != 0) return nullptr;
    if (cache[static_cast<size_t>(slot)]) return cache[static_cast<size_t>(slot)];
    TexturePtr texture = DrawGrid(n, n, kGridSpriteSide, kGridSpriteSide);
    // Replaces the name DrawGrid gave, so "grid_6x6" becomes "grid_6".
    texture->SetName("grid_" + std::to_string(n));
    cache[static_cast<size_t>(slot)] = texture;
    return texture;
}

TexturePtr DifficultyPanelViews::GridSprite(int cols, int rows, int width, int height) {
    if (cols < 1 || rows < 1 || width < 1 || height < 1) return nullptr;
    const bool wide = width >= height;
    const int longSide = kGridSpriteSide;
    // Scales the shorter side with the picture: 1600 x 900 gives 256 * 900 / 1600 = 144, so the
    // texture is 256 x 144, or 144 x 256 when upright. The minimum of 1 keeps a very thin picture
    // from getting a texture with no width.
    const int shortSide = std::max(1, static_cast<int>(std::lround(static_cast<double>(longSide) * std::min(width, height) /
                                                                   std::max(width, height))));
    return DrawGrid(cols, rows, wide ? longSide : shortSide, wide ? shortSide : longSide);
}

}  // namespace jigsaw
