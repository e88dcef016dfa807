// The picture list's adapter over the recycling list: row models in, row views out. Only the rows
// in view have views; a row's previews are requested when it is bound, withdrawn when it leaves the
// view and let go when its views are reused.
#pragma once

#include "menus/list/PuzzleScrollBaseModel.h"
#include "menus/list/PuzzleViewsScrollParams.h"
#include "platform/scene/Event.h"
#include "platform/ui/lists/RecyclingList.h"

namespace jigsaw {

class PuzzleViewsScrollAdapter : public RecyclingList {
public:
    Event<const PuzzleModel::ModelPtr&> PuzzleSelected;

    void SetParams(PuzzleViewsScrollParams params);
    const PuzzleViewsScrollParams& Params() const { return _params; }
    const PuzzleScrollModels& Data() const { return _data; }

    // A fresh, empty row list every time; the scroll list itself is set up on the first call.
    void Initialize();
    void SetModels(PuzzleScrollModels rows);
    void UpdateAllViews() { Refresh(); }
    void UpdateViews() { Refresh(); }
    float VelocitySquared() const { return Velocity().SqrMagnitude(); }
    void OnPuzzleSelected(const PuzzleModel::ModelPtr& entry) { PuzzleSelected.Invoke(entry); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    std::unique_ptr<ViewsHolder> CreateViewsHolder(int itemIndex) override;
    void UpdateViewsHolder(ViewsHolder& holder) override;
    float UpdateItemSizeOnTwinPass(ViewsHolder& holder) override;
    void OnBeforeRecycleOrDisableViewsHolder(ViewsHolder& holder, int newItemIndex) override;
    bool IsRecyclable(ViewsHolder& holder, int indexOfItemThatWillBecomeVisible, float sizeOfItem) override;
    int ItemKind(int index) const override;
    // The row template's height: rows are placed right before they are measured.
    float EstimatedItemSize(int index) const override;

    static std::unique_ptr<PuzzleScrollBaseViewHolder> MakeHolder(PuzzleScrollModelType type);
    const PuzzleItemView::Callback& SelectedCallback() const { return _callback; }
    // Whether the tiles hear of the list's scrolling (the grid's tiles never see it moving).
    virtual bool ForwardsScrollPosition() const { return true; }

private:

    PuzzleViewsScrollParams _params;
    PuzzleScrollModels _data;
    PuzzleItemView::Callback _callback;
    int _positionListener = 0;
};

}  // namespace jigsaw
