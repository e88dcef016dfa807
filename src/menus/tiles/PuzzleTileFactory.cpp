/*
 * Builds the object trees of the menu tiles and hands each tile's view the parts it works with. A
 * tile is a root carrying the view and a LayoutElement, a card with the button, and an inset
 * picture with its badges and text on top. SquareTile and WideTile build the shared shapes for
 * different view classes, while FeaturedTile puts together its own, with a second picture and an
 * overlay. References are gathered in a PuzzleItemParts and given over by SetParts at the end,
 * which is when the view can start listening to the buttons. Later children are drawn over earlier
 * ones, so the order of creation matters throughout.
 */
#include "menus/tiles/PuzzleTileFactory.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "menus/tiles/CategoryPuzzleItemView.h"
#include "menus/tiles/CollectionDetailPuzzleItemView.h"
#include "menus/tiles/CollectionPuzzlesItemView.h"
#include "menus/tiles/FeaturedPuzzlesItemView.h"
#include "platform/core/Mathf.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectOf.h"
#include "platform/scene/Scene.h"
#include "platform/ui/core/Image.h"
#include "platform/ui/layout/LayoutElement.h"
#include "platform/ui/skin/SkinTextures.h"
#include "platform/ui/skin/UiFactory.h"
#include "platform/ui/skin/UiSkin.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"

namespace jigsaw {

namespace {

const UiPalette& Palette() { return UiSkin::Get().palette; }

GameObject& Node(Transform& parent, const char* name) {
    return parent.GetGameObject().GetScene().CreateUIObject(name, &parent);
}

// Card colour outside a rounded rectangle, clear inside: laid over a picture it rounds its corners.
UiSprite CornerMask(float radius) {
    // Only the mask of the last radius is kept. Another radius gets a new texture instead of
    // redrawing this one, so sprites made earlier keep their shape.
    static std::shared_ptr<Texture2D> texture;
    static float made = 0;
    const int r = static_cast<int>(std::ceil(radius));
    if (!texture || made != radius) {
        // Two corners of r pixels with 2 pixels between them to stretch: a radius of 20 gives a
        // side of 42.
        const int side = 2 * r + 2;
        texture = std::make_shared<Texture2D>(side, side);
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                // Distance outside the rounded square [0, side] with corner radius r (pixel centres).
                const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
                // Clamping finds the nearest corner centre, and along the straight edges it leaves
                // only the distance across the edge. One formula thus serves corners and edges
                // alike.
                const float cx = std::clamp(px, radius, static_cast<float>(side) - radius);
                const float cy = std::clamp(py, radius, static_cast<float>(side) - radius);
                // With radius 20 and side 42, pixel (0, 0) lies about 27.6 from its centre at (20,
                // 20), so d is 7.6 and alpha 1. Pixel (21, 0) is 19.5 away, so d is -0.5 and alpha
                // 0: the straight edges are fully clear.
                const float d = std::hypot(px - cx, py - cy) - radius;
                // Alpha rises from 0 to 1 as d goes from -0.5 to 0.5, which smooths the arc over
                // one pixel.
                const float alpha = Mathf::Clamp01(d + 0.5f);
                // White, so the image that uses the mask decides its colour.
                texture->SetPixel(x, y, Color32::From(Color(1, 1, 1, alpha)));
            }
        }
        texture->Apply();
        made = radius;
    }
    // Borders of r on each side hold the whole arcs, so slicing stretches only the middle and the
    // corners keep their size.
    return UiSprite::FromTexture(texture, {static_cast<float>(r), static_cast<float>(r), static_cast<float>(r),
                                           static_cast<float>(r)});
}

TexturePtr DefaultPreview() {
    // A soft diagonal wash in the skin's colours while the real picture is on its way.
    static TexturePtr texture;
    // One texture is shared by all tiles and drawn with the palette in force at the first call.
    if (texture) return texture;
    constexpr int side = 64;
    texture = std::make_shared<Texture2D>(side, side);
    const Color a = Palette().surfaceAlt, b = Palette().track;
    // The blend runs along x + y: the first pixel is pure a, and the last is 126 / 128, about 0.98
    // of the way to b.
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            texture->SetPixel(x, y, Color32::From(Color::Lerp(a, b, static_cast<float>(x + y) / (2.0f * side))));
    texture->Apply();
    return texture;
}

// The picture inset in its card with corners concentric to the card's; the inset keeps the painted
// corners inside the card's own rounding (at least 0.3 of its radius).
Image& Picture(Transform& card, const char* name, float cardRadius) {
    // For a card radius of 40 this gives 13 and leaves a radius of 27 for the picture. The square
    // corner of an inset picture stays within the card's arc once the inset reaches 1 - 1/√2,
    // about 0.293, of the radius. Callers that compute previewAspect repeat this formula, so the
    // two must change together.
    const float inset = std::ceil(cardRadius * 0.32f);
    const float radius = cardRadius - inset;
    GameObject& go = Node(card, name);
    RectOf(go).Stretch(inset, inset, inset, inset);
    auto& image = go.AddComponent<Image>();
    image.SetRaycastTarget(false);
    GameObject& mask = Node(go.GetTransform(), "Corners");
    RectOf(mask).Stretch();
    auto& corners = mask.AddComponent<Image>();
    corners.SetSprite(CornerMask(radius));
    corners.SetType(Image::Type::Sliced);
    // The middle of the mask is clear anyway, so only its border pieces are drawn.
    corners.SetFillCenter(false);
    // Must be the colour MakeCard gives the card, or the corners would show as patches instead of
    // blending in.
    corners.SetColor(Palette().surface);
    corners.SetRaycastTarget(false);
    return image;
}

// A darkening towards the bottom of a picture, so white text on it reads on any picture.
void BottomShade(Transform& picture, float height) {
    GameObject& go = Node(picture, "Shade");
    RectTransform& rt = RectOf(go);
    // Tied to the bottom edge over the full width, with the pivot there too, so height is how far
    // the shade reaches up whatever the picture's size.
    rt.SetAnchors({0, 0}, {1, 0});
    rt.SetPivot({0.5f, 0});
    rt.SetSizeDelta({0, height});
    auto& image = go.AddComponent<Image>();
    image.SetSprite(SkinTextures::VerticalGradient(Color(0.1f, 0.08f, 0.18f, 0), Color(0.1f, 0.08f, 0.18f, 0.62f)));
    image.SetRaycastTarget(false);
    // Under the rounded corners, which are drawn over the picture and everything on it.
    go.GetTransform().SetSiblingIndex(0);
}

// The anchor doubles as the pivot, so position is the gap between the parent's corner and the same
// corner of rt. Anchor {1, 0} with {-28, 28} puts its lower right corner 28 in from the right and
// 28 up.
void Place(RectTransform& rt, Vector2 anchor, Vector2 position) {
    rt.SetAnchors(anchor, anchor);
    rt.SetPivot(anchor);
    rt.SetAnchoredPosition(position);
}

// The glyph takes 62 % of the disc, so a 100 wide disc gets a glyph of 62. SquareTileBadges looks
// the glyph up by the name "Icon", so that name must stay.
GameObject& CircleIcon(Transform& parent, const char* name, const char* icon, float size, Color circle, Color glyph) {
    GameObject& go = Node(parent, name);
    RectOf(go).SetSizeDelta({size, size});
    auto& disc = go.AddComponent<Image>();
    disc.SetSprite(SkinTextures::Circle(size));
    disc.SetColor(circle);
    disc.SetRaycastTarget(false);
    UiFactory::Icon(go.GetTransform(), "Icon", icon, size * 0.62f, glyph);
    return go;
}

// The lock: the picture dimmed with a padlock in a dark disc.
GameObject& LockView(Transform& picture, float disc) {
    // Covers the whole picture but is no raycast target, so a tap on a locked tile still reaches
    // the card's button. It is left active here; showing and hiding it is the view's job.
    GameObject& go = Node(picture, "Lock");
    RectOf(go).Stretch();
    auto& dim = go.AddComponent<Image>();
    dim.SetSprite(SkinTextures::RoundedRect(UiSkin::Get().metrics.radiusMedium));
    dim.SetType(Image::Type::Sliced);
    dim.SetColor(Color(0.12f, 0.10f, 0.22f, 0.35f));
    dim.SetRaycastTarget(false);
    CircleIcon(go.GetTransform(), "LockIcon", "lock", disc, Color(0.12f, 0.10f, 0.22f, 0.72f), Color::White());
    return go;
}

// Plain pointers into the scene, used only while a tile is being put together; the tile keeps its
// own references in its parts.
struct Card {
    RectTransform* root;
    RectTransform* card;
    Button* button;
};

// The root takes rootSize, the room the tile fills in its list, and the card takes cardSize within
// it; the difference is the gap between neighbours. The view is added before any parts exist, so
// it has nothing to show or listen to until SetParts.
template <class View>
Card MakeCard(Transform& parent, const char* name, Vector2 rootSize, Vector2 cardSize, float radius, View*& view) {
    GameObject& rootGo = Node(parent, name);
    RectOf(rootGo).SetSizeDelta(rootSize);
    view = &rootGo.AddComponent<View>();
    RectTransform& card = UiFactory::Panel(rootGo.GetTransform(), "Card", cardSize, Palette().surface, radius);
    auto& button = card.GetGameObject().AddComponent<Button>();
    // Relies on the child name "Background" that UiFactory::Panel gives its image; the result of
    // Find is used unchecked.
    button.SetTargetGraphic(card.Find("Background")->GetGameObject().GetComponent<Image>());
    return {&RectOf(rootGo), &card, &button};
}

// Progress, finished mark, lock and special-piece badge of a square picture tile.
void SquareTileBadges(PuzzleItemParts& parts, Transform& picture) {
    RectTransform& progress = UiFactory::Badge(picture, "Progress", "0%", Palette().primary);
    Place(progress, {0, 1}, {18, -18});
    parts.progressView = &progress.GetGameObject();
    // Badges made by UiFactory hold their text in a child named "Label". The "0%" above is
    // replaced when the view shows its progress.
    parts.progressText = progress.Find("Label")->GetGameObject().GetComponent<Text>();
    GameObject& done = CircleIcon(picture, "Finished", "check", 64, Palette().success, Color::White());
    Place(RectOf(done), {1, 1}, {-18, -18});
    parts.finishedView = &done;
    // Made after the progress and finished marks and before the special-piece badge: the lock's
    // dimming lies over the first two and under the badge.
    parts.lockView = &LockView(picture, 120);

    GameObject& special = Node(picture, "SpecialPiece");
    Place(RectOf(special), {1, 0}, {-16, 16});
    RectOf(special).SetSizeDelta({76, 76});
    // The badge has a button of its own, so a tap on it opens the message bubble instead of the
    // puzzle.
    auto& badgeButton = special.AddComponent<Button>();
    GameObject& notDone =
        CircleIcon(special.GetTransform(), "PanelNotComplete", "extension", 76, Palette().gold, Color::White());
    GameObject& isDone =
        CircleIcon(special.GetTransform(), "PanelComplete", "extension", 76, Palette().success, Color::White());
    // The discs are no raycast targets, so a clear image the size of the badge stands in as the
    // button's graphic and takes the taps.
    auto& hit = special.AddComponent<Image>();
    hit.SetColor(Color(1, 1, 1, 0));
    badgeButton.SetTargetGraphic(&hit);
    parts.specialPieceRoot = &special;
    parts.specialPieceButton = &badgeButton;
    // The panel parts are the discs and the piece parts below are the glyphs inside them. A glyph
    // shows only while its disc is active, so the view switches both. Its wobble turns just the
    // glyph, and the disc stays still.
    parts.specialPanelPieceNotComplete = &notDone;
    parts.specialPanelPieceComplete = &isDone;
    parts.specialPieceNotComplete = &notDone.GetTransform().Find("Icon")->GetGameObject();
    parts.specialPieceComplete = &isDone.GetTransform().Find("Icon")->GetGameObject();

    RectTransform& bubble = UiFactory::Panel(special.GetTransform(), "Message", {400, 120}, Palette().surface,
                                             UiSkin::Get().metrics.radiusSmall);
    // The bubble's lower right corner sits 14 above the badge's upper right one. Being 400 wide
    // against the badge's 76, it therefore opens upwards and to the left, back over the tile.
    bubble.SetAnchors({1, 1}, {1, 1});
    bubble.SetPivot({1, 0});
    bubble.SetAnchoredPosition({0, 14});
    Text& message = UiFactory::Label(bubble, "Text", "", TextStyle::Small, Palette().textPrimary);
    RectOf(message).Stretch(18, 8, 18, 8);
    message.SetWrapping(true);
    parts.specialPieceDialogPunnel = &bubble.GetGameObject();
    parts.specialPieceMessage = &message;
    // Starts closed. The view fills in the text and opens it in ShowSpecialPieceMessage.
    bubble.GetGameObject().SetActive(false);
}

template <class View>
View& SquareTile(Transform& parent) {
    const float radius = UiSkin::Get().metrics.radiusMedium + 6;
    View* view = nullptr;
    // The card is 32 smaller than the cell in both directions, which leaves the gap between tiles.
    const float card = PuzzleTileFactory::TileSide - 32;
    Card c = MakeCard(parent, "Tile", {PuzzleTileFactory::TileSide, PuzzleTileFactory::TileSide}, {card, card}, radius, view);
    // previewAspect keeps its default of 1: the card is square and the inset is the same on all
    // sides, so the picture is square too.
    PuzzleItemParts parts;
    parts.button = c.button;
    parts.defaultPreviewTexture = DefaultPreview();
    Image& picture = Picture(*c.card, "Preview", radius);
    parts.previewImage = &picture;
    SquareTileBadges(parts, picture.GetTransform());
    // Sits on the root, the object a list lays out, and is what PuzzleItemView::SetSize adjusts.
    parts.layoutElement = &c.root->GetGameObject().AddComponent<LayoutElement>();

    RectTransform& cost = UiFactory::Badge(picture.GetTransform(), "Cost", "100", Palette().gold);
    Place(cost, {0, 0}, {18, 18});
    // Moved to the front of the badge's children, ahead of its label.
    UiFactory::Icon(cost, "Coin", "monetization_on", 40, Color::White()).GetTransform().SetSiblingIndex(0);
    parts.costView = &cost.GetGameObject();
    parts.puzzleCostText = cost.Find("Label")->GetGameObject().GetComponent<Text>();
    // PuzzleItemView itself only hides the price, so a plain tile shows none; a view that uses it
    // has to switch it on.
    cost.GetGameObject().SetActive(false);
    // Comes last because the parts are moved into the view; a reference filled in afterwards would
    // not reach it.
    view->SetParts(std::move(parts));
    return *view;
}

// A wide tile with a title (and a count for collections) over the bottom of its picture.
template <class View>
View& WideTile(Transform& parent, const char* icon, Text** countOut) {
    const float radius = UiSkin::Get().metrics.radiusLarge;
    View* view = nullptr;
    const Vector2 size = PuzzleTileFactory::WideTileSize;
    Card c = MakeCard(parent, "Tile", size, {size.x - 48, size.y - 32}, radius, view);
    // The progress, finished and special-piece parts stay empty on wide tiles; the base view skips
    // parts that are missing.
    PuzzleItemParts parts;
    parts.button = c.button;
    parts.defaultPreviewTexture = DefaultPreview();
    // Both sides of Picture's inset together. With a radius of 40 it is 26, so a 1000 x 400 tile
    // would get (1000 - 48 - 26) / (400 - 32 - 26) = 926 / 342, about 2.71. A value that differs
    // from the picture's real shape would stretch it.
    const float inset = 2 * std::ceil(radius * 0.32f);
    parts.previewAspect = (size.x - 48 - inset) / (size.y - 32 - inset);
    Image& picture = Picture(*c.card, "Preview", radius);
    parts.previewImage = &picture;
    BottomShade(picture.GetTransform(), 190);
    Text& title = UiFactory::Label(picture.GetTransform(), "Title", "", TextStyle::Title, Color::White(),
                                   TextAnchor::LowerLeft, true);
    RectOf(title).Stretch(40, 28, 200, 200);
    parts.textTitle = &title;
    Place(RectOf(CircleIcon(picture.GetTransform(), "Go", icon, 96, Color(1, 1, 1, 0.92f), Palette().primary)), {1, 0},
          {-28, 28});
    // A null countOut means no count badge at all; otherwise the caller gets its label to fill.
    if (countOut != nullptr) {
        RectTransform& count = UiFactory::Badge(picture.GetTransform(), "Count", "0/0", Palette().primary);
        Place(count, {0, 1}, {24, -24});
        *countOut = count.Find("Label")->GetGameObject().GetComponent<Text>();
    }
    // Made after the title, arrow and count, so a locked tile dims them along with the picture.
    parts.lockView = &LockView(picture.GetTransform(), 120);
    parts.layoutElement = &c.root->GetGameObject().AddComponent<LayoutElement>();
    view->SetParts(std::move(parts));
    return *view;
}

}  // namespace

PuzzleItemView& PuzzleTileFactory::PuzzleTile(Transform& parent) { return SquareTile<PuzzleItemView>(parent); }

CollectionDetailPuzzleItemView& PuzzleTileFactory::CollectionDetailTile(Transform& parent) {
    return SquareTile<CollectionDetailPuzzleItemView>(parent);
}

CategoryPuzzleItemView& PuzzleTileFactory::CategoryTile(Transform& parent) {
    return WideTile<CategoryPuzzleItemView>(parent, "chevron_right", nullptr);
}

CollectionPuzzlesItemView& PuzzleTileFactory::CollectionTile(Transform& parent) {
    Text* count = nullptr;
    CollectionPuzzlesItemView& view = WideTile<CollectionPuzzlesItemView>(parent, "collections", &count);
    // The count is not among PuzzleItemParts, so it is handed over separately.
    view.SetCountText(count);
    return view;
}

FeaturedPuzzlesItemView& PuzzleTileFactory::FeaturedTile(Transform& parent, FeatureType type) {
    const float radius = UiSkin::Get().metrics.radiusLarge;
    FeaturedPuzzlesItemView* view = nullptr;
    const Vector2 size = FeaturedTileSize;
    // Root and card have the same size here, so unlike the list tiles this one has no gap of its
    // own.
    Card c = MakeCard(parent, "FeaturedTile", size, size, radius, view);
    PuzzleItemParts parts;
    parts.button = c.button;
    parts.defaultPreviewTexture = DefaultPreview();
    const float inset = 2 * std::ceil(radius * 0.32f);
    parts.previewAspect = (size.x - inset) / (size.y - inset);
    FeaturedParts featured;
    Image& picture = Picture(*c.card, "Preview", radius);
    parts.previewImage = &picture;
    // A second picture in the same place and of the same shape. It is made later and so covers the
    // first whenever it is active, which is why it starts hidden.
    Image& collectionPicture = Picture(*c.card, "CollectionPreview", radius);
    featured.collectionPreviewImage = &collectionPicture;
    collectionPicture.GetGameObject().SetActive(false);

    // Made after both pictures, so its text and buttons lie over whichever is showing. Half of
    // inset is the inset of one side, which makes this frame match the pictures exactly.
    GameObject& over = Node(*c.card, "Featured");
    RectOf(over).Stretch(inset / 2, inset / 2, inset / 2, inset / 2);
    featured.featuredView = &over;
    // Each picture gets its own shade, so the text stays readable whichever of the two is active.
    BottomShade(picture.GetTransform(), 260);
    BottomShade(collectionPicture.GetTransform(), 260);

    // The panel and the CollectionView further down fill the same frame and use the same corners
    // for their text, so they are meant to be shown one at a time.
    GameObject& panel = Node(over.GetTransform(), "FeaturePanel");
    RectOf(panel).Stretch();
    featured.featurePanel = &panel;
    RectTransform& label =
        UiFactory::Localize(UiFactory::Badge(panel.GetTransform(), "Label", "", Palette().accent), "menu_featured_daily");
    Place(label, {0, 1}, {28, -28});
    featured.featureLabel = label.Find("Label")->GetGameObject().GetComponent<Text>();
    Text& date = UiFactory::Label(panel.GetTransform(), "Date", "", TextStyle::Title, Color::White(),
                                  TextAnchor::LowerLeft, true);
    RectOf(date).Stretch(40, 36, 240, 300);
    featured.dateText = &date;

    GameObject& play = Node(over.GetTransform(), "Play");
    Place(RectOf(play), {1, 0}, {-32, 32});
    RectOf(play).SetSizeDelta({150, 150});
    // Stretched over its parent, so the disc follows the size of the Play object.
    RectOf(CircleIcon(play.GetTransform(), "PlayButton", "play_arrow", 150, Palette().accent, Color::White())).Stretch();
    featured.playView = &play;

    GameObject& collection = Node(over.GetTransform(), "CollectionView");
    RectOf(collection).Stretch();
    featured.collectionView = &collection;
    RectTransform& tag =
        UiFactory::Localize(UiFactory::Badge(collection.GetTransform(), "Tag", "", Palette().primary), "menu_featured_collection");
    Place(tag, {0, 1}, {28, -28});
    Text& ctitle = UiFactory::Label(collection.GetTransform(), "Title", "", TextStyle::Title, Color::White(),
                                    TextAnchor::LowerLeft, true);
    RectOf(ctitle).Stretch(40, 90, 200, 300);
    featured.collectionTitle = &ctitle;
    Text& ccount = UiFactory::Label(collection.GetTransform(), "Count", "", TextStyle::Body, Color(1, 1, 1, 0.9f),
                                    TextAnchor::LowerLeft, false);
    RectOf(ccount).Stretch(40, 36, 200, 420);
    featured.collectionCount = &ccount;
    // The tile starts in its single-picture look, matching the hidden collection picture above.
    collection.SetActive(false);

    // Built like the badges of a square tile; only the special-piece badge is then moved, while
    // the others stay on the first picture.
    SquareTileBadges(parts, picture.GetTransform());
    // The play button owns the lower corner of a big tile: the special-piece badge goes to the upper
    // one, over everything, with its bubble opening below it.
    if (GameObject* special = parts.specialPieceRoot.Get()) {
        special->GetTransform().SetParent(&over.GetTransform(), false);
        // Anchors and offset count from the new parent, so the badge is placed again after the
        // move.
        Place(RectOf(*special), {1, 1}, {-28, -28});
        if (GameObject* bubble = parts.specialPieceDialogPunnel.Get()) {
            RectTransform& b = RectOf(*bubble);
            // Turns the bubble's usual placement upside down: its upper right corner hangs 14
            // below the badge's lower right one, as there is no room above.
            b.SetAnchors({1, 0}, {1, 0});
            b.SetPivot({1, 1});
            b.SetAnchoredPosition({0, -14});
        }
    }
    parts.layoutElement = &c.root->GetGameObject().AddComponent<LayoutElement>();
    view->SetParts(std::move(parts));
    view->SetFeaturedParts(std::move(featured), type, true);
    return *view;
}

}  // namespace jigsaw
