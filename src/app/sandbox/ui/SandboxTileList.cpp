/*
 * Shows a long recycled list whose rows are either a section heading or a pair of picture tiles.
 * Awake paints a small set of shared pictures, CreateViewsHolder builds the views for one row
 * kind, and UpdateViewsHolder fills them for a given index, again whenever a row is reused.
 * Content is computed from the index alone, so nothing is stored per tile. A tap travels back
 * through the tile's object name, which binding sets and the click handler parses into
 * _lastTapped.
 */
#include "app/sandbox/ui/SandboxTileList.h"

#include <fmt/format.h>

#include <cmath>
#include <iterator>

#include "platform/scene/GameObject.h"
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

constexpr float TileWidth = 470, TileHeight = 400, HeaderHeight = 130;

struct TileViews {
    Ref<GameObject> root;
    Ref<Image> picture;
    Ref<Text> title;
    Ref<Text> badgeText;
    Ref<GameObject> badge;
    Ref<GameObject> lock;
    int tileIndex = -1;
};

// Serves both row kinds: header is set for heading rows, tiles for picture rows, and
// UpdateViewsHolder tells them apart by whether header is set.
class TileRowHolder : public ViewsHolder {
public:
    TileViews tiles[2];
    Ref<Text> header;
};

// Names fit the short-string buffer, so renaming a recycled view allocates nothing.
void Rename(GameObject& go, const char* prefix, int index) {
    // Room for 15 characters; longer output is cut. The longest name here, "Tile 17499", takes 10.
    char buffer[16];
    const auto end = fmt::format_to_n(buffer, sizeof(buffer) - 1, "{}{}", prefix, index).out;
    go.SetName(std::string(buffer, end));
}

// A soft landscape-like picture: sky gradient, a sun and two hills, in one of a few colour moods.
TexturePtr MakePicture(int mood) {
    static const Color skies[][2] = {
        {Color::FromHex(0x8EC5FF), Color::FromHex(0xE0F0FF)}, {Color::FromHex(0xFFB38A), Color::FromHex(0xFFE5C9)},
        {Color::FromHex(0xB8A6FF), Color::FromHex(0xF1E9FF)}, {Color::FromHex(0x7FE0C3), Color::FromHex(0xE3FFF5)},
        {Color::FromHex(0xFF9DB8), Color::FromHex(0xFFE6EE)}, {Color::FromHex(0xFFD36E), Color::FromHex(0xFFF6D8)},
    };
    static const Color hills[][2] = {
        {Color::FromHex(0x4FAE7A), Color::FromHex(0x2F8A5B)}, {Color::FromHex(0xE9805B), Color::FromHex(0xB85B3F)},
        {Color::FromHex(0x7B5CF5), Color::FromHex(0x5B3FD6)}, {Color::FromHex(0x2BA58A), Color::FromHex(0x1C7A66)},
        {Color::FromHex(0xE0607E), Color::FromHex(0xB23E5B)}, {Color::FromHex(0xE0A030), Color::FromHex(0xB07818)},
    };
    const int m = mood % static_cast<int>(std::size(skies));
    constexpr int w = 192, h = 160;
    auto tex = std::make_shared<Texture2D>(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float u = static_cast<float>(x) / w, v = static_cast<float>(y) / h;
            Color c = Color::Lerp(skies[m][1], skies[m][0], v);
            const float sx = u - 0.72f, sy = v - 0.72f;
            // Comparing squares avoids a root. The radius is about 0.11 of each side, which on 192
            // by 160 pixels makes a slight oval, 21 by 17.5 from its centre.
            if (sx * sx + sy * sy < 0.012f) c = Color::FromHex(0xFFF4C2);
            const float hill1 = 0.38f + 0.10f * std::sin(u * 5.0f + static_cast<float>(m));
            const float hill2 = 0.22f + 0.08f * std::sin(u * 7.0f + 2.0f + static_cast<float>(m));
            if (v < hill1) c = hills[m][0];
            if (v < hill2) c = hills[m][1];
            tex->SetPixel(x, y, Color32::From(c));
        }
    }
    tex->Apply();
    return tex;
}

// Builds one card with placeholder content, to be filled on binding. The click handler writes
// through lastTapped later, so the target must outlive the card.
TileViews MakeTile(Transform& row, float x, int slot, int* lastTapped) {
    const UiSkin& skin = UiSkin::Get();
    TileViews v;
    RectTransform& card = UiFactory::Panel(row, slot == 0 ? "TileLeft" : "TileRight", {TileWidth, TileHeight - 30},
                                           skin.palette.surface, skin.metrics.radiusMedium);
    card.SetAnchors({0, 0.5f}, {0, 0.5f});
    card.SetAnchoredPosition({x, 0});
    v.root = &card.GetGameObject();
    GameObject& pic = card.GetGameObject().GetScene().CreateUIObject("Picture", &card);
    auto& picRt = static_cast<RectTransform&>(pic.GetTransform());
    picRt.Stretch(16, 84, 16, 16);
    auto& image = pic.AddComponent<Image>();
    v.picture = &image;
    Text& title = UiFactory::Label(card, "Title", "", TextStyle::Body, skin.palette.textPrimary, TextAnchor::MiddleLeft, true);
    auto& titleRt = static_cast<RectTransform&>(title.GetTransform());
    titleRt.SetAnchors({0, 0}, {1, 0});
    titleRt.SetPivot({0.5f, 0});
    // With anchors across the card, -48 means 48 narrower than it: 422 on a 470 wide card. The
    // title spans 8 to 78 above the bottom edge, inside the 84 kept free below the picture.
    titleRt.SetSizeDelta({-48, 70});
    titleRt.SetAnchoredPosition({0, 8});
    v.title = &title;
    RectTransform& badge = UiFactory::Badge(card, "Progress", "0%", skin.palette.accent);
    badge.SetAnchors({1, 1}, {1, 1});
    badge.SetPivot({1, 1});
    badge.SetAnchoredPosition({-28, -28});
    v.badge = &badge.GetGameObject();
    v.badgeText = badge.Find("Label")->GetGameObject().GetComponent<Text>();
    Text& lock = UiFactory::Icon(card, "Lock", "lock", 72, skin.palette.textOnPrimary);
    lock.GetRectTransform().SetAnchoredPosition({0, 40});
    v.lock = &lock.GetGameObject();
    auto& button = card.GetGameObject().AddComponent<Button>();
    button.SetTargetGraphic(card.Find("Background")->GetGameObject().GetComponent<Image>());
    Ref<GameObject> self(&card.GetGameObject());
    // The listener is added once but the card is rebound to other tiles, so a captured index would
    // go stale. Reading the name instead turns "Tile 12" into 12.
    button.onClick.AddListener([self, lastTapped] {
        if (!self) return;
        // The tile's name carries the index of the picture it shows.
        const std::string& name = self->Name();
        *lastTapped = std::stoi(name.substr(name.find(' ') + 1));
    });
    return v;
}

}  // namespace

void SandboxTileList::Awake() {
    // These must exist before the first bind, which takes the tile number modulo their count.
    for (int i = 0; i < 6; ++i) _pictures.push_back(MakePicture(i));
    SetDefaultItemSize(TileHeight);
    SetBufferRows(1);
}

// The index decides just the row kind; a holder may later be bound to another index of that kind,
// so no text that depends on the index is set here.
std::unique_ptr<ViewsHolder> SandboxTileList::CreateViewsHolder(int itemIndex) {
    auto holder = std::make_unique<TileRowHolder>();
    Scene& scene = GetGameObject().GetScene();
    GameObject& row = scene.CreateUIObject("Row");
    holder->root = static_cast<RectTransform*>(&row.GetTransform());
    auto& element = row.AddComponent<LayoutElement>();
    if (ItemKind(itemIndex) == 1) {
        element.SetPreferredHeight(HeaderHeight);
        Text& t = UiFactory::Label(row.GetTransform(), "Header", "", TextStyle::Heading, UiSkin::Get().palette.primaryDark,
                                   TextAnchor::LowerLeft, true);
        static_cast<RectTransform&>(t.GetTransform()).Stretch(48, 20, 48, 0);
        holder->header = &t;
    } else {
        element.SetPreferredHeight(TileHeight);
        // Half a tile in from a margin of 40 gives centres at 275 and 805 on a 1080 wide row, with
        // 60 between the cards.
        holder->tiles[0] = MakeTile(row.GetTransform(), 40 + TileWidth * 0.5f, 0, &_lastTapped);
        holder->tiles[1] = MakeTile(row.GetTransform(), 1080 - 40 - TileWidth * 0.5f, 1, &_lastTapped);
    }
    return holder;
}

void SandboxTileList::UpdateViewsHolder(ViewsHolder& h) {
    ++_binds;
    auto& row = static_cast<TileRowHolder&>(h);
    char buffer[48];
    if (row.header) {
        const int section = row.ItemIndex / HeaderEvery + 1;
        const auto end = fmt::format_to_n(buffer, sizeof(buffer) - 1, "Collection {}", section).out;
        row.header->SetText(std::string_view(buffer, static_cast<size_t>(end - buffer)));
        return;
    }
    // Tiles are numbered over the standard rows only.
    const int standardRow = row.ItemIndex - row.ItemIndex / HeaderEvery - 1;
    for (int slot = 0; slot < 2; ++slot) {
        TileViews& t = row.tiles[slot];
        // Row 1 holds tiles 0 and 1; row 9, after the second heading, has standardRow 7 and tiles
        // 14 and 15.
        const int tile = standardRow * 2 + slot;
        Rename(*t.root, "Tile ", tile);
        t.picture->SetTexture(_pictures[static_cast<size_t>(tile % static_cast<int>(_pictures.size()))]);
        auto end = fmt::format_to_n(buffer, sizeof(buffer) - 1, "Puzzle {}", tile + 1).out;
        t.title->SetText(std::string_view(buffer, static_cast<size_t>(end - buffer)));
        // Made-up progress from 0 to 100 that repeats after 101 tiles: tile 1 gets 37, tile 3 gets
        // 10.
        const int progress = (tile * 37) % 101;
        const bool showBadge = progress > 0 && tile % 3 != 0;
        // Set both ways because a reused view keeps the state of its last tile.
        t.badge->SetActive(showBadge);
        if (showBadge) {
            end = fmt::format_to_n(buffer, sizeof(buffer) - 1, "{}%", progress).out;
            t.badgeText->SetText(std::string_view(buffer, static_cast<size_t>(end - buffer)));
        }
        t.lock->SetActive(tile % 5 == 4);
    }
}

}  // namespace jigsaw
