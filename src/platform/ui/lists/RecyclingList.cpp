/*
 * Keeps per-row heights and their running offsets, and from the scroll position works out which
 * rows need a view. UpdateViews is the centre: it sets the content height, moves holders that left
 * the range to _pending, fills new rows from _pending, then _bin, then CreateViewsHolder, and
 * measures rows not yet measured. It runs on scroll events, each LateUpdate and after item
 * changes. _sizes and _measured run in parallel, one entry per row, and _offsets must be
 * recomputed before it is read after a size change.
 */
#include "platform/ui/lists/RecyclingList.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/layout/LayoutRebuilder.h"
#include "platform/ui/layout/LayoutUtility.h"
#include "platform/ui/widgets/ScrollRect.h"

namespace jigsaw {

ScrollRect* RecyclingList::Scroll() const { return GetComponent<ScrollRect>(); }

Vector2 RecyclingList::Velocity() const {
    const ScrollRect* s = Scroll();
    return s != nullptr ? s->Velocity() : Vector2::Zero();
}

void RecyclingList::Start() {
    if (!_initialized) Initialize();
}

// On failure _initialized stays false, so a later call tries again. Items set before then are kept
// in _sizes and get their views from the UpdateViews call here.
void RecyclingList::Initialize() {
    if (_initialized) return;
    ScrollRect* scroll = Scroll();
    if (scroll == nullptr || scroll->Content() == nullptr) {
        Log::Error("RecyclingList on \"{}\" needs a ScrollRect with a content", Name());
        return;
    }
    scroll->SetDirections(false, true);
    RectTransform& content = *scroll->Content();
    // With anchors and pivot on the top edge, the content's anchored y is 0 at the top of the list
    // and grows as it scrolls down; ScrollOffset and ClampScroll rely on this.
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, content.SizeDelta().y});
    // Views are updated before the event goes out, so its handlers see the rows for the new
    // position.
    _scrollListener = scroll->onValueChanged.AddListener([this](Vector2 p) {
        UpdateViews();
        onScrollPositionChanged.Invoke(p);
    });
    // Must be set before UpdateViews, which returns at once while it is false.
    _initialized = true;
    UpdateViews();
    onInitialized.Invoke();
}

void RecyclingList::OnDestroy() {
    // The listener captures this, so it must not outlive the list. An id of 0 means none was
    // added.
    if (ScrollRect* s = Scroll(); s != nullptr && _scrollListener != 0) s->onValueChanged.RemoveListener(_scrollListener);
}

void RecyclingList::LateUpdate() { UpdateViews(); }

int RecyclingList::ItemKind(int) const { return 0; }

float RecyclingList::EstimatedItemSize(int) const { return _defaultSize; }

void RecyclingList::FillEstimatedSizes(int from, int count) {
    for (int i = from; i < from + count; ++i) _sizes[static_cast<size_t>(i)] = EstimatedItemSize(i);
}

bool RecyclingList::IsRecyclable(ViewsHolder& holder, int index, float) { return holder.kind == ItemKind(index); }

void RecyclingList::OnBeforeRecycleOrDisableViewsHolder(ViewsHolder&, int) {}

float RecyclingList::UpdateItemSizeOnTwinPass(ViewsHolder& holder) {
    RectTransform* root = holder.root.Get();
    if (root == nullptr) return _defaultSize;
    // The new contents must be laid out first, or the preferred height would describe the row's
    // previous item.
    LayoutRebuilder::ForceRebuildLayoutImmediate(*root);
    const float preferred = LayoutUtility::GetPreferredHeight(*root);
    return preferred > 0 ? preferred : root->Size().y;
}

// Entries up to and including _offsetsDirtyFrom are still valid, so summing resumes there. The
// array has one entry more than there are rows: heights 100 and 50 with spacing 10 give 0, 110,
// 170.
void RecyclingList::RecomputeOffsets() {
    const size_t n = _sizes.size();
    _offsets.resize(n + 1);
    size_t from = static_cast<size_t>(std::clamp(_offsetsDirtyFrom, 0, static_cast<int>(n)));
    if (from == 0) _offsets[0] = 0;
    for (size_t i = from; i < n; ++i) _offsets[i + 1] = _offsets[i] + static_cast<double>(_sizes[i]) + _spacing;
    _offsetsDirtyFrom = static_cast<int>(n);
}

float RecyclingList::ItemOffset(int index) {
    RecomputeOffsets();
    return static_cast<float>(_offsets.at(static_cast<size_t>(index)));
}

float RecyclingList::ContentHeight() {
    RecomputeOffsets();
    // The last offset includes a spacing after the final row, which is taken off: 170 - 10 = 160
    // for heights 100 and 50. An empty list is just its padding.
    const double rows = _sizes.empty() ? 0.0 : _offsets.back() - _spacing;
    return static_cast<float>(_padTop + rows + _padBottom);
}

float RecyclingList::ScrollOffset() const {
    const ScrollRect* s = Scroll();
    return s != nullptr && s->Content() != nullptr ? s->Content()->AnchoredPosition().y : 0.0f;
}

// Needs current offsets. An empty list yields 0 and -1, so loops from first to last do nothing.
void RecyclingList::VisibleRange(int& first, int& last) {
    const int n = ItemCount();
    first = 0;
    last = -1;
    if (n == 0) return;
    const double viewHeight = Scroll()->Viewport().Size().y;
    const double y0 = static_cast<double>(ScrollOffset()) - _padTop, y1 = y0 + viewHeight;
    // Rows whose [top, top + size) overlaps [y0, y1).
    first = static_cast<int>(std::upper_bound(_offsets.begin(), _offsets.begin() + n, y0) - _offsets.begin()) - 1;
    // Three rows of 100 without spacing, scrolled to 100 in a view of 100: upper_bound(100) gives
    // 2 and lower_bound(200) gives 2, so both ends are row 1. One buffer row widens that to 0 to
    // 2.
    last = static_cast<int>(std::lower_bound(_offsets.begin(), _offsets.begin() + n, y1) - _offsets.begin()) - 1;
    first = std::clamp(first - _bufferRows, 0, n - 1);
    last = std::clamp(last + _bufferRows, 0, n - 1);
}

ViewsHolder* RecyclingList::GetHolderForIndex(int index) const {
    for (const auto& h : _active) {
        if (h->ItemIndex == index) return h.get();
    }
    return nullptr;
}

std::unique_ptr<ViewsHolder> RecyclingList::TakeHolderFor(int index) {
    const float size = _sizes[static_cast<size_t>(index)];
    // Holders that left the range in this update come first: they have not been deactivated yet,
    // so reusing them saves switching them off and on.
    for (auto* pool : {&_pending, &_bin}) {
        for (size_t i = 0; i < pool->size(); ++i) {
            ViewsHolder& h = *(*pool)[i];
            if (!h.root || !IsRecyclable(h, index, size)) continue;
            std::unique_ptr<ViewsHolder> taken = std::move((*pool)[i]);
            pool->erase(pool->begin() + static_cast<std::ptrdiff_t>(i));
            // Called before Bind changes ItemIndex, so the adapter can still see which row the
            // holder showed, or -1 if it comes from the bin.
            OnBeforeRecycleOrDisableViewsHolder(*taken, index);
            return taken;
        }
    }
    std::unique_ptr<ViewsHolder> created = CreateViewsHolder(index);
    // The row stays without a view for now, and the next UpdateViews asks again.
    if (!created || !created->root) {
        Log::Error("RecyclingList \"{}\": no views holder for row {}", Name(), index);
        return nullptr;
    }
    ++_created;
    created->kind = ItemKind(index);
    RectTransform& content = *Scroll()->Content();
    if (created->root->Parent() != &content) created->root->SetParent(&content, false);
    created->CollectViews();
    return created;
}

void RecyclingList::Place(ViewsHolder& h) {
    RectTransform& root = *h.root;
    const size_t i = static_cast<size_t>(h.ItemIndex);
    root.SetAnchors({0, 1}, {1, 1});
    root.SetPivot({0.5f, 1});
    // Anchored y points up, so rows go down as negative values: top padding 20 and offset 110 give
    // -130.
    const Vector2 position{0, -static_cast<float>(_padTop + _offsets[i])};
    if (!(root.AnchoredPosition() == position)) root.SetAnchoredPosition(position);
    const Vector2 size{0, _sizes[i]};
    if (!(root.SizeDelta() == size)) root.SetSizeDelta(size);
}

void RecyclingList::Bind(ViewsHolder& h, int index) {
    // Set first, since Place looks up offset and size by it and the adapter reads it while
    // binding.
    h.ItemIndex = index;
    GameObject& go = h.root->GetGameObject();
    if (!go.IsActiveSelf()) go.SetActive(true);
    Place(h);
    UpdateViewsHolder(h);
}

void RecyclingList::PutAway(std::unique_ptr<ViewsHolder> h) {
    // The hook runs while the holder is still active and has its old index.
    OnBeforeRecycleOrDisableViewsHolder(*h, -1);
    if (h->root) h->root->GetGameObject().SetActive(false);
    h->ItemIndex = -1;
    _bin.push_back(std::move(h));
}

void RecyclingList::SetItemSize(int index, float size) {
    const size_t i = static_cast<size_t>(index);
    const float delta = size - _sizes[i];
    // Position is judged with the old size and offset, so this comes before the write below. A row
    // of 200 at offset 400 ends at 600; with the scroll at 700 it is above the view, and growing
    // to 260 shifts the content by 60.
    if (delta == 0) return;
    // A row wholly above the view top: move the content with it so the view does not jump.
    const bool aboveView = _padTop + _offsets[i] + _sizes[i] <= static_cast<double>(ScrollOffset());
    _sizes[i] = size;
    _offsetsDirtyFrom = std::min(_offsetsDirtyFrom, index);
    if (aboveView) Scroll()->ShiftContent({0, delta});
}

void RecyclingList::UpdateViews() {
    // Moving or resizing the content can lead back here through the scroll listener; the flag
    // makes such a nested call return.
    if (!_initialized || _updating) return;
    ScrollRect* scroll = Scroll();
    if (scroll == nullptr || scroll->Content() == nullptr) return;
    _updating = true;
    RectTransform& content = *scroll->Content();
    // Measured heights can bring other rows into range, so the pass repeats until nothing changes
    // size, at most three times. Anything left is picked up by the next call.
    for (int round = 0; round < 3; ++round) {
        RecomputeOffsets();
        const float height = ContentHeight();
        if (content.SizeDelta().y != height) content.SetSizeDelta({0, height});
        int first, last;
        VisibleRange(first, last);
        // Runs backwards so that erasing an entry does not shift those still to be visited.
        for (size_t i = _active.size(); i-- > 0;) {
            const int idx = _active[i]->ItemIndex;
            if (idx >= first && idx <= last && idx < ItemCount()) continue;
            _pending.push_back(std::move(_active[i]));
            _active.erase(_active.begin() + static_cast<std::ptrdiff_t>(i));
        }
        for (int idx = first; idx <= last; ++idx) {
            if (GetHolderForIndex(idx) != nullptr) continue;
            std::unique_ptr<ViewsHolder> h = TakeHolderFor(idx);
            if (!h) continue;
            Bind(*h, idx);
            _active.push_back(std::move(h));
        }
        // FirstBoundIndex and LastBoundIndex read the front and back, so the order must be
        // restored after new rows are appended.
        std::sort(_active.begin(), _active.end(),
                  [](const auto& a, const auto& b) { return a->ItemIndex < b->ItemIndex; });
        // What remains was not wanted by any entering row and can now be hidden.
        while (!_pending.empty()) {
            PutAway(std::move(_pending.back()));
            _pending.pop_back();
        }
        bool resized = false;
        if (_twinPass) {
            for (const auto& h : _active) {
                const size_t i = static_cast<size_t>(h->ItemIndex);
                if (_measured[i]) continue;
                // A row is measured once, until ScheduleRemeasure clears its flag.
                _measured[i] = true;
                const float before = _sizes[i];
                SetItemSize(h->ItemIndex, UpdateItemSizeOnTwinPass(*h));
                resized |= _sizes[i] != before;
            }
        }
        if (!resized) break;
        // A changed height moves the rows below it, so the bound rows are placed again from fresh
        // offsets.
        RecomputeOffsets();
        for (const auto& h : _active) Place(*h);
    }
    _updating = false;
}

void RecyclingList::RecycleAll() {
    while (!_active.empty()) {
        PutAway(std::move(_active.back()));
        _active.pop_back();
    }
}

void RecyclingList::ClampScroll() {
    ScrollRect* scroll = Scroll();
    if (scroll == nullptr || scroll->Content() == nullptr) return;
    // Content shorter than the viewport gives 0, which pins it to the top.
    const float maxOffset = std::max(0.0f, ContentHeight() - scroll->Viewport().Size().y);
    RectTransform& content = *scroll->Content();
    const float y = std::clamp(content.AnchoredPosition().y, 0.0f, maxOffset);
    if (y != content.AnchoredPosition().y) content.SetAnchoredPosition({content.AnchoredPosition().x, y});
}

void RecyclingList::ResetItems(int count) {
    if (!_initialized) Initialize();
    // Bound holders carry indexes of the old items; putting them away makes UpdateViews bind the
    // new ones.
    RecycleAll();
    count = std::max(0, count);
    _sizes.assign(static_cast<size_t>(count), _defaultSize);
    FillEstimatedSizes(0, count);
    _measured.assign(static_cast<size_t>(count), false);
    _offsetsDirtyFrom = 0;
    // A shorter list may end above the current scroll position, so this comes before the visible
    // range is worked out.
    ClampScroll();
    UpdateViews();
}

// An index equal to ItemCount appends. Later rows change index, so all holders are put away and
// bound again.
void RecyclingList::InsertItems(int index, int count) {
    index = std::clamp(index, 0, ItemCount());
    if (count <= 0) return;
    RecycleAll();
    _sizes.insert(_sizes.begin() + index, static_cast<size_t>(count), _defaultSize);
    FillEstimatedSizes(index, count);
    _measured.insert(_measured.begin() + index, static_cast<size_t>(count), false);
    // The offset at index depends on the rows before it and stays valid; those after it are summed
    // again.
    _offsetsDirtyFrom = std::min(_offsetsDirtyFrom, index);
    UpdateViews();
}

void RecyclingList::RemoveItems(int index, int count) {
    index = std::clamp(index, 0, ItemCount());
    // With 10 items, removing 5 from index 8 removes 2.
    count = std::clamp(count, 0, ItemCount() - index);
    if (count == 0) return;
    RecycleAll();
    _sizes.erase(_sizes.begin() + index, _sizes.begin() + index + count);
    _measured.erase(_measured.begin() + index, _measured.begin() + index + count);
    _offsetsDirtyFrom = std::min(_offsetsDirtyFrom, index);
    ClampScroll();
    UpdateViews();
}

// Binds in place, without the recycle hook and without measuring; call ScheduleRemeasure too if
// the height may change.
void RecyclingList::Refresh() {
    for (const auto& h : _active) UpdateViewsHolder(*h);
}

void RecyclingList::ScheduleRemeasure(int index) {
    if (index >= 0 && index < ItemCount()) _measured[static_cast<size_t>(index)] = false;
}

void RecyclingList::ScheduleRemeasureAll() { std::fill(_measured.begin(), _measured.end(), false); }

void RecyclingList::ScrollTo(int index, float offset) {
    ScrollRect* scroll = Scroll();
    if (scroll == nullptr || scroll->Content() == nullptr || ItemCount() == 0) return;
    index = std::clamp(index, 0, ItemCount() - 1);
    // Remaining glide would otherwise carry the content away from the target.
    scroll->StopMovement();
    RectTransform& content = *scroll->Content();
    // Rows measured on arrival can change the offsets; settle in a few rounds.
    for (int round = 0; round < 3; ++round) {
        RecomputeOffsets();
        const float maxOffset = std::max(0.0f, ContentHeight() - scroll->Viewport().Size().y);
        const float top = static_cast<float>(_padTop + _offsets[static_cast<size_t>(index)]);
        // A row top of 1000 with offset 50 asks for 950, but content of 1200 in a view of 600
        // stops at 600.
        const float y = std::clamp(top - offset, 0.0f, maxOffset);
        // The first round goes on even when already in place, so that the rows there are bound and
        // measured.
        if (round > 0 && std::fabs(content.AnchoredPosition().y - y) < 0.01f) break;
        content.SetAnchoredPosition({content.AnchoredPosition().x, y});
        scroll->UpdateBounds();
        UpdateViews();
    }
}

}  // namespace jigsaw
