/*
 * Packs many small textures into a few large SDL textures, the pages. Resolve is the way in: it
 * looks up an entry by texture id and level, and when that is missing or out of date it finds a
 * slot, uploads the texels and returns the page with the slot's coordinates. Pages are cut into
 * shelves, and freed slots are reused by textures of similar size. Geometry still pending on a
 * page is flushed before Resolve changes or destroys what it reads. BeginFrame advances the frame
 * count by which unused entries are dropped.
 */
#include "platform/render/TextureAtlas.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/render/Texture2D.h"

namespace jigsaw {

static_assert(TextureAtlas::Border == 1, "Upload copies one border texel a side");

namespace {
constexpr int MaxPackedArea = 512 * 512;
constexpr int MaxPackedSide = 1024;

// Shelves are a little taller than what opened them, so textures of nearly one height share them.
int ShelfHeight(int h) { return h <= 16 ? h : (h + 7) / 8 * 8; }
// A shelf 40 high takes heights from 30 to 40, so at most a quarter of its height is wasted.
bool SuitsShelf(int shelfHeight, int h) { return h <= shelfHeight && h * 4 >= shelfHeight * 3; }
}  // namespace

// Without render target support a page cannot be copied into a larger one, so Place then opens
// pages at the full side at once.
TextureAtlas::TextureAtlas(SDL_Renderer* renderer, int maxSide, bool premultiplied)
    : _renderer(renderer),
      _maxSide(std::clamp(maxSide, 0, 4096)),
      _premultiplied(premultiplied),
      _canGrow(SDL_RenderTargetSupported(renderer)) {}

void TextureAtlas::CopyRow(const Color32* from, std::uint32_t* to, int count, bool premultiplied) {
    if (!premultiplied) {
        std::memcpy(to, from, static_cast<size_t>(count) * sizeof(Color32));
        return;
    }
    // Adding 127 before dividing rounds to the nearest value: 200 at alpha 128 becomes 100.
    const auto times = [](unsigned c, unsigned a) { return static_cast<std::uint8_t>((c * a + 127u) / 255u); };
    auto* out = reinterpret_cast<Color32*>(to);
    for (int i = 0; i < count; ++i) {
        const Color32 c = from[i];
        out[i] = c.a == 255 ? c : Color32{times(c.r, c.a), times(c.g, c.a), times(c.b, c.a), c.a};
    }
}

TextureAtlas::~TextureAtlas() {
    for (Page& page : _pages) {
        if (page.texture != nullptr) SDL_DestroyTexture(page.texture);
    }
}

bool TextureAtlas::Accepts(int width, int height) const {
    // The side limits are tested before the product, so it cannot overflow. A 1024 by 256 image
    // passes the area limit, while 1024 by 512 does not.
    if (width <= 0 || height <= 0 || width > MaxPackedSide || height > MaxPackedSide || width * height > MaxPackedArea) {
        return false;
    }
    // A growable page starts at this side, so the image and its borders must fit there before any
    // growth.
    const int room = std::min(StartSide, _maxSide) - 2 * Border;
    return width <= room && height <= room;
}

// Use the returned region before the next Resolve: placing another texture can grow the page,
// which replaces its SDL texture and changes its side. An empty region means the texture is not in
// the atlas.
TextureAtlas::Region TextureAtlas::Resolve(const Texture2D& texture, int level, TextureLevels& levels,
                                           GeometryBatch& pending) {
    const std::uint64_t key = TextureLevels::Key(texture.Id(), level);
    auto found = _entries.find(key);
    if (found != _entries.end()) found->second.lastUsed = _frame;
    if (found != _entries.end() && found->second.version == texture.Version()) {
        // A matching version without a page records an earlier failure, so the answer stays empty
        // until the texture changes or its entry is dropped.
        return found->second.page >= 0 ? RegionOf(found->second) : Region{};
    }
    const int w = TextureLevels::SideAt(texture.Width(), level) + 2 * Border;
    const int h = TextureLevels::SideAt(texture.Height(), level) + 2 * Border;
    Entry& entry = found != _entries.end() ? found->second : _entries[key];
    entry.lastUsed = _frame;
    if (entry.page >= 0 && (entry.slot.w != w || entry.slot.h != h)) {
        // Its old slot may be drawn from earlier in this frame, and its page freed with it.
        if (pending.Uses(_pages[static_cast<size_t>(entry.page)].texture)) pending.Flush();
        Release(entry);
    }
    if (entry.page < 0) {
        // A fresh slot: what is pending reads other slots, so it can stay pending.
        if (!Place(w, h, pending, entry)) {
            // Remember the version, so a texture that does not fit is not retried every frame.
            entry.version = texture.Version();
            return {};
        }
    } else if (pending.Uses(_pages[static_cast<size_t>(entry.page)].texture)) {
        // New texels in a slot that what is pending may read.
        pending.Flush();
    }
    // Set before the upload, so a failed one is also remembered and not repeated each frame for
    // the same version.
    entry.version = texture.Version();
    if (!Upload(levels.Get(texture, level), entry)) {
        Log::Error("Texture '{}' could not be put in the atlas: {}", texture.Name(), SDL_GetError());
        Release(entry);
        return {};
    }
    // With this mark the texture's destructor queues its id, which is what Forget needs to free
    // the slots.
    texture.MarkHeldByRenderer();
    return RegionOf(entry);
}

// Computed on each call, not stored, because growth doubles the side. In a page of 512, a slot at
// x = 0 and 66 wide gives u = 1/512 and a width of 64/512, leaving the border out.
TextureAtlas::Region TextureAtlas::RegionOf(const Entry& entry) const {
    const Page& page = _pages[static_cast<size_t>(entry.page)];
    const auto side = static_cast<float>(page.side);
    const Slot& s = entry.slot;
    return {page.texture,
            {static_cast<float>(s.x + Border) / side, static_cast<float>(s.y + Border) / side,
             static_cast<float>(s.w - 2 * Border) / side, static_cast<float>(s.h - 2 * Border) / side}};
}

void TextureAtlas::Forget(std::uint64_t textureId) {
    for (int level = 0; level <= TextureLevels::MaxLevel; ++level) {
        auto it = _entries.find(TextureLevels::Key(textureId, level));
        if (it == _entries.end()) continue;
        Release(it->second);
        _entries.erase(it);
    }
}

// Call this while no pending geometry draws from the pages: the sweep can destroy them and does
// not flush. It runs once every UnusedFrames frames, so an entry goes after sitting unused for
// more than one such span and at most two.
void TextureAtlas::BeginFrame(int pageSwitches) {
    ++_frame;
    if (_frame % UnusedFrames == 0) DropUnused(pageSwitches);
}

void TextureAtlas::DropUnused(int pageSwitches) {
    std::int64_t live = 0;
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (it->second.lastUsed + UnusedFrames < _frame) {
            Release(it->second);
            it = _entries.erase(it);
            continue;
        }
        if (it->second.page >= 0) live += static_cast<std::int64_t>(it->second.slot.w) * it->second.slot.h;
        ++it;
    }
    // Freed slots only take textures of about their size, so pages left half empty stay so. Refilling
    // costs an upload of everything drawn, so the order is mended at most every ten seconds.
    const auto pages = static_cast<int>(PageCount());
    // Two pages of 512 hold 524288 texels, so they count as half empty below 262144 live ones.
    // Unlike the scattered case, this one does not wait for the time since the last refill.
    const bool halfEmpty = live * 2 < PageTexels();
    const bool scattered = pageSwitches > 4 * pages && _frame >= _lastRefill + 5 * UnusedFrames;
    if (pages > 1 && (halfEmpty || scattered)) {
        // Drops every entry, so each texture is packed and uploaded again at its next Resolve.
        Clear();
        _lastRefill = _frame;
    }
}

void TextureAtlas::Clear() {
    for (Page& page : _pages) {
        if (page.texture != nullptr) SDL_DestroyTexture(page.texture);
    }
    _pages.clear();
    _entries.clear();
}

// Does nothing for an entry without a page, and does not flush, so the caller must do that first
// if pending geometry uses the page.
void TextureAtlas::Release(Entry& entry) {
    if (entry.page < 0) return;
    Page& page = _pages[static_cast<size_t>(entry.page)];
    page.freed.push_back(entry.slot);
    entry.page = -1;
    if (--page.live > 0) return;
    // Empty: give its memory back; the next texture opens a small page again.
    SDL_DestroyTexture(page.texture);
    // The emptied page keeps its place in _pages, because other entries refer to pages by index;
    // Place reuses the spot.
    page = Page{};
}

// Tries each page in turn, growing it until the slot fits or it can grow no more, before moving on
// to the next. A new page is thus the last resort.
bool TextureAtlas::Place(int w, int h, GeometryBatch& pending, Entry& out) {
    for (size_t i = 0; i < _pages.size(); ++i) {
        Page& page = _pages[i];
        if (page.texture == nullptr) continue;
        while (true) {
            if (TakeFreed(page, w, h, out.slot) || TakeShelf(page, w, h, out.slot)) {
                out.page = static_cast<int>(i);
                ++page.live;
                return true;
            }
            if (!Grow(page, pending)) break;
        }
    }
    // No room anywhere: a new page, in a spot an emptied one left if there is one.
    auto spot = std::find_if(_pages.begin(), _pages.end(), [](const Page& p) { return p.texture == nullptr; });
    // The insertion may move all pages in memory, so references taken before it must not be used
    // afterwards.
    if (spot == _pages.end()) spot = _pages.insert(_pages.end(), Page{});
    const int side = _canGrow ? std::min(StartSide, _maxSide) : _maxSide;
    if (!Open(*spot, side) || !TakeShelf(*spot, w, h, out.slot)) return false;
    out.page = static_cast<int>(spot - _pages.begin());
    ++spot->live;
    return true;
}

bool TextureAtlas::TakeFreed(Page& page, int w, int h, Slot& out) {
    for (size_t i = 0; i < page.freed.size(); ++i) {
        const Slot s = page.freed[i];
        // About its size only, so one small texture does not take a large slot for good.
        if (w > s.w || h > s.h || w * 4 < s.w * 3 || !SuitsShelf(s.h, h)) continue;
        // Only the size asked for is recorded; the rest of the old slot is lost until the whole
        // page empties.
        out = {s.x, s.y, w, h};
        page.freed[i] = page.freed.back();
        page.freed.pop_back();
        return true;
    }
    return false;
}

bool TextureAtlas::TakeShelf(Page& page, int w, int h, Slot& out) {
    for (Shelf& shelf : page.shelves) {
        // The test uses the page's current side, so after growth the existing shelves continue
        // into the new space on the right.
        if (!SuitsShelf(shelf.height, h) || shelf.used + w > page.side) continue;
        out = {shelf.used, shelf.y, w, h};
        shelf.used += w;
        return true;
    }
    const int height = ShelfHeight(h);
    if (page.top + height > page.side || w > page.side) return false;
    page.shelves.push_back({page.top, height, w});
    out = {0, page.top, w, h};
    page.top += height;
    return true;
}

bool TextureAtlas::Open(Page& page, int side) {
    page = Page{};
    page.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32,
                                     _canGrow ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC, side, side);
    if (page.texture == nullptr) {
        Log::Error("An atlas page of {}x{} could not be created: {}", side, side, SDL_GetError());
        return false;
    }
    // Linear filtering also reads neighbouring texels, which is why each slot carries a border of
    // repeated edge texels.
    SDL_SetTextureScaleMode(page.texture, SDL_ScaleModeLinear);
    page.side = side;
    return true;
}

// Copies the old page into the top-left corner of one twice as wide and high. Slots and shelves
// keep their pixel positions, so only the texture and the side are replaced.
bool TextureAtlas::Grow(Page& page, GeometryBatch& pending) {
    if (!_canGrow || page.side * 2 > _maxSide) return false;
    Page bigger;
    if (!Open(bigger, page.side * 2)) return false;
    // What is pending may draw from the old page; it goes out before the old page does.
    pending.Flush();
    SDL_Texture* target = SDL_GetRenderTarget(_renderer);
    SDL_Rect clip{};
    SDL_RenderGetClipRect(_renderer, &clip);
    const bool clipped = SDL_RenderIsClipEnabled(_renderer) == SDL_TRUE;
    bool copied = SDL_SetRenderTarget(_renderer, bigger.texture) == 0;
    if (copied) {
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
        SDL_RenderClear(_renderer);
        // Without blending and with nearest sampling, the copy carries colour and alpha over
        // unchanged.
        SDL_SetTextureBlendMode(page.texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(page.texture, SDL_ScaleModeNearest);
        const SDL_Rect to{0, 0, page.side, page.side};
        copied = SDL_RenderCopy(_renderer, page.texture, nullptr, &to) == 0;
    }
    SDL_SetRenderTarget(_renderer, target);
    // Restored after the target, because a clip rectangle applies to the current one.
    SDL_RenderSetClipRect(_renderer, clipped ? &clip : nullptr);
    if (!copied) {
        Log::Error("An atlas page could not be grown: {}", SDL_GetError());
        SDL_DestroyTexture(bigger.texture);
        // Growth stays off from here on, so later pages open at the full side.
        _canGrow = false;
        return false;
    }
    SDL_DestroyTexture(page.texture);
    page.texture = bigger.texture;
    page.side = bigger.side;
    return true;
}

bool TextureAtlas::Upload(const TextureLevels::View& texels, const Entry& entry) {
    const int w = texels.width, h = texels.height;
    const int sw = entry.slot.w, sh = entry.slot.h;
    _staging.resize(static_cast<size_t>(sw) * static_cast<size_t>(sh));
    // Rows bottom-first in the texture, top-first in the page; the border repeats the edge texels.
    for (int y = 0; y < sh; ++y) {
        // The clamp repeats the edge rows. With h = 4 and sh = 6, y = 0 and y = 1 both read the
        // image's top row, stored as row 3, while y = 4 and y = 5 read row 0.
        const int sy = std::clamp(y - Border, 0, h - 1);
        const Color32* row = texels.pixels + static_cast<size_t>(h - 1 - sy) * static_cast<size_t>(w);
        std::uint32_t* out = _staging.data() + static_cast<size_t>(y) * static_cast<size_t>(sw);
        CopyRow(row, out + Border, w, _premultiplied);
        // Must follow CopyRow, since it duplicates texels just written. On the first and last rows
        // this fills the corners too.
        out[0] = out[Border];
        out[sw - 1] = out[sw - 1 - Border];
    }
    const SDL_Rect at{entry.slot.x, entry.slot.y, sw, sh};
    return SDL_UpdateTexture(_pages[static_cast<size_t>(entry.page)].texture, &at, _staging.data(),
                             sw * static_cast<int>(sizeof(std::uint32_t))) == 0;
}

// Skips the spots that Release left empty, so this can be less than the size of _pages.
size_t TextureAtlas::PageCount() const {
    return static_cast<size_t>(std::count_if(_pages.begin(), _pages.end(), [](const Page& p) { return p.texture != nullptr; }));
}

std::int64_t TextureAtlas::PageTexels() const {
    std::int64_t texels = 0;
    for (const Page& p : _pages) texels += static_cast<std::int64_t>(p.side) * p.side;
    return texels;
}

}  // namespace jigsaw
