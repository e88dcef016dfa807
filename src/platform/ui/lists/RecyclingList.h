// A vertical virtualised list for a scroll area: only the rows in view (plus a few buffer rows each
// side) have views; views leaving the range are recycled for rows entering it. An adapter derives from
// it and answers: create a holder for a row, bind a holder to its row, whether a holder may show a
// given row, and (second pass) the row's measured height. Rows start at their estimated height (the
// default unless the adapter knows better) until measured; a row above the view changing height
// does not move what is on screen. Work per frame depends on the rows in view, not on the count.
// Put it on the object with the ScrollRect; the scroll area's content is where the rows go.
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/core/UiBehaviour.h"
#include "platform/ui/core/UiEvent.h"
#include "platform/ui/lists/ViewsHolder.h"

namespace jigsaw {

class ScrollRect;

class RecyclingList : public UiBehaviour {
public:
    RecyclingList() = default;
    RecyclingList(const RecyclingList&) = delete;  // holds its views; lists are built, not copied

    UiEvent<> onInitialized;
    UiEvent<Vector2> onScrollPositionChanged;  // the scroll area's normalised position

    bool IsInitialized() const { return _initialized; }
    // Sets up against the ScrollRect on this object; Start does it when not done before.
    void Initialize();

    // Replaces all items; views are rebound, scrolling stays where it is (clamped).
    void ResetItems(int count);
    void InsertItems(int index, int count);
    void RemoveItems(int index, int count);
    int ItemCount() const { return static_cast<int>(_sizes.size()); }
    // Rebinds every row with a view.
    void Refresh();

    // Puts the row's top at the viewport's top plus offset (canvas units, downwards).
    void ScrollTo(int index, float offset = 0.0f);
    // Measures the row again after its next bind (UpdateItemSizeOnTwinPass).
    void ScheduleRemeasure(int index);
    void ScheduleRemeasureAll();

    float DefaultItemSize() const { return _defaultSize; }
    void SetDefaultItemSize(float s) { _defaultSize = s; }
    float Spacing() const { return _spacing; }
    void SetSpacing(float s) { _spacing = s; }
    void SetPadding(float top, float bottom) {
        _padTop = top;
        _padBottom = bottom;
    }
    int BufferRows() const { return _bufferRows; }
    void SetBufferRows(int n) { _bufferRows = n < 0 ? 0 : n; }
    // Whether rows are measured after binding (otherwise they keep the default size).
    void SetMeasureOnTwinPass(bool on) { _twinPass = on; }

    float ItemSize(int index) const { return _sizes.at(static_cast<size_t>(index)); }
    // Distance from the content's top to the row's top.
    float ItemOffset(int index);
    float ContentHeight();
    ScrollRect* Scroll() const;
    Vector2 Velocity() const;

    const std::vector<std::unique_ptr<ViewsHolder>>& VisibleHolders() const { return _active; }
    ViewsHolder* GetHolderForIndex(int index) const;
    int CreatedHolderCount() const { return _created; }
    int HolderCount() const { return static_cast<int>(_active.size() + _bin.size()); }
    // First and last row index that have a view; -1 when none.
    int FirstBoundIndex() const { return _active.empty() ? -1 : _active.front()->ItemIndex; }
    int LastBoundIndex() const { return _active.empty() ? -1 : _active.back()->ItemIndex; }
    // Brings the views up to date with the scroll position now (LateUpdate does it every frame).
    void UpdateViews();

protected:
    virtual std::unique_ptr<ViewsHolder> CreateViewsHolder(int itemIndex) = 0;
    virtual void UpdateViewsHolder(ViewsHolder& holder) = 0;
    // The row's height after binding; by default its layout's preferred height (or its own height).
    virtual float UpdateItemSizeOnTwinPass(ViewsHolder& holder);
    // Whether this holder may show the row about to become visible; by default when the kinds match.
    virtual bool IsRecyclable(ViewsHolder& holder, int indexOfItemThatWillBecomeVisible, float sizeOfItem);
    // Before a holder shows another row (newItemIndex) or is put away (-1).
    virtual void OnBeforeRecycleOrDisableViewsHolder(ViewsHolder& holder, int newItemIndex);
    virtual int ItemKind(int index) const;
    // The height a row has until it is measured; by default DefaultItemSize. An adapter that knows
    // its rows' heights keeps a long list's offsets right from the start (no re-summing as rows
    // of another height come into view).
    virtual float EstimatedItemSize(int index) const;

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void RecomputeOffsets();
    void VisibleRange(int& first, int& last);
    std::unique_ptr<ViewsHolder> TakeHolderFor(int index);
    void Bind(ViewsHolder& holder, int index);
    void Place(ViewsHolder& holder);
    void PutAway(std::unique_ptr<ViewsHolder> holder);
    void SetItemSize(int index, float size);
    void FillEstimatedSizes(int from, int count);
    void RecycleAll();
    float ScrollOffset() const;
    void ClampScroll();

    bool _initialized = false;
    int _scrollListener = 0;
    std::vector<float> _sizes;
    // _offsets[i] = top of row i from the first row's top; summed in double, so a list of many
    // thousand rows stays exact to the unit at its end.
    std::vector<double> _offsets;
    std::vector<bool> _measured;
    int _offsetsDirtyFrom = 0;
    std::vector<std::unique_ptr<ViewsHolder>> _active;   // sorted by item index
    std::vector<std::unique_ptr<ViewsHolder>> _pending;  // left the range this update
    std::vector<std::unique_ptr<ViewsHolder>> _bin;
    float _defaultSize = 200.0f;
    float _spacing = 0.0f;
    float _padTop = 0.0f;
    float _padBottom = 0.0f;
    int _bufferRows = 1;
    bool _twinPass = true;
    int _created = 0;
    bool _updating = false;
};

}  // namespace jigsaw
