/*
 * Feeds row models to the recycling list and keeps the preview queue in step with the rows on
 * screen. SetModels replaces the data and resets the list, which then asks for a holder per row,
 * binds it in UpdateViewsHolder and measures it afterwards. Binding puts the row's pictures in the
 * TexturesController queue, and leaving the view takes them out again. Taps come back from the
 * tiles through one shared callback and leave as PuzzleSelected. SetParams has to come before rows
 * are made, since the row templates live in the parameters.
 */
#include "menus/list/PuzzleViewsScrollAdapter.h"

#include "content/textures/TexturesController.h"
#include "core/EventDispatchController.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/widgets/ScrollRect.h"
#include "services/i18n/LocalizedManager.h"

namespace jigsaw {

// One callback serves the tiles of all rows; it captures this, so the tiles must not call it after
// the adapter is gone.
void PuzzleViewsScrollAdapter::Awake() {
    _callback = [this](const PuzzleModel::ModelPtr& entry) { OnPuzzleSelected(entry); };
}

// A failed validation is logged but does not stop the setup. The default row size is the standard
// row's height, or 516 when that height is 0 or less.
void PuzzleViewsScrollAdapter::SetParams(PuzzleViewsScrollParams params) {
    _params = std::move(params);
    _params.Validate(Name());
    SetSpacing(_params.spacing);
    SetPadding(_params.paddingTop, _params.paddingBottom);
    SetBufferRows(_params.bufferRows);
    SetDefaultItemSize(_params.standardPuzzlesRow.height > 0 ? _params.standardPuzzlesRow.height : 516.0f);
}

void PuzzleViewsScrollAdapter::OnEnable() {
    RecyclingList::OnEnable();
    if (ForwardsScrollPosition()) {
        // The listener's number is kept so that OnDisable can remove exactly this one. Only the
        // vertical position is passed on.
        _positionListener = onScrollPositionChanged.AddListener([this](Vector2 position) {
            if (EventDispatchController* bus = EventDispatchController::Instance())
                bus->DispatchOnPuzzleViewsScrollAdapter(this, position.y);
        });
    }
    // Titles are redrawn once the strings of a new language are in, not when the language changes.
    LocalizedManager::OnLoadStrings.Add(this, &PuzzleViewsScrollAdapter::UpdateAllViews);
}

// Undoes OnEnable before the base class shuts down; without it each new enabling would add another
// listener.
void PuzzleViewsScrollAdapter::OnDisable() {
    onScrollPositionChanged.RemoveListener(_positionListener);
    LocalizedManager::OnLoadStrings.Remove(this, &PuzzleViewsScrollAdapter::UpdateAllViews);
    _positionListener = 0;
    RecyclingList::OnDisable();
}

void PuzzleViewsScrollAdapter::Initialize() {
    // The rows are dropped before the list is set up or reset, so nothing can be built from old
    // models.
    _data = PuzzleScrollModels{};
    if (IsInitialized()) ResetItems(0);
    else RecyclingList::Initialize();
}

// The new rows must be in _data before the reset, because ItemKind, EstimatedItemSize and
// CreateViewsHolder read them from there.
void PuzzleViewsScrollAdapter::SetModels(PuzzleScrollModels rows) {
    _data = std::move(rows);
    ResetItems(static_cast<int>(_data.size()));
}

// Gives -1 for an index outside the data and for a null row, so callers need no range check of
// their own.
int PuzzleViewsScrollAdapter::ItemKind(int index) const {
    if (index < 0 || index >= static_cast<int>(_data.size()) || !_data[static_cast<std::size_t>(index)]) return -1;
    return static_cast<int>(_data[static_cast<std::size_t>(index)]->CachedType);
}

float PuzzleViewsScrollAdapter::EstimatedItemSize(int index) const {
    const int kind = ItemKind(index);
    if (kind < 0) return DefaultItemSize();
    const PuzzleRowTemplate* rowTemplate = _params.TemplateFor(static_cast<PuzzleScrollModelType>(kind));
    return rowTemplate != nullptr && rowTemplate->height > 0 ? rowTemplate->height : DefaultItemSize();
}

std::unique_ptr<PuzzleScrollBaseViewHolder> PuzzleViewsScrollAdapter::MakeHolder(PuzzleScrollModelType type) {
    switch (type) {
        case PuzzleScrollModelType::Standard: return std::make_unique<PuzzleScrollStandardViewHolder>();
        case PuzzleScrollModelType::Featured: return std::make_unique<PuzzleScrollFeaturedViewHolder>();
        case PuzzleScrollModelType::Categories: return std::make_unique<PuzzleScrollCategoriesViewHolder>();
        case PuzzleScrollModelType::Collections: return std::make_unique<PuzzleScrollCollectionsViewHolder>();
        case PuzzleScrollModelType::CollectionDetail: return std::make_unique<PuzzleScrollCollectionDetailViewHolder>();
    }
    return nullptr;
}

// Builds the row view under the scroll content and wraps it in the holder class for its kind. The
// index must be within the data, as at() throws otherwise.
std::unique_ptr<ViewsHolder> PuzzleViewsScrollAdapter::CreateViewsHolder(int itemIndex) {
    const PuzzleScrollModelPtr& row = _data.at(static_cast<std::size_t>(itemIndex));
    const PuzzleRowTemplate* rowTemplate = row ? _params.TemplateFor(row->CachedType) : nullptr;
    ScrollRect* scroll = Scroll();
    if (rowTemplate == nullptr || scroll == nullptr || scroll->Content() == nullptr) {
        // The game goes on with the row left empty rather than stopping.
        Log::Error("Unrecognized model type: {}", row ? ModelTypeName(row->CachedType) : "none");
        return nullptr;
    }
    std::unique_ptr<PuzzleScrollBaseViewHolder> holder = MakeHolder(row->CachedType);
    PuzzleItemsRowView& view = rowTemplate->build(*scroll->Content());
    holder->Init(static_cast<RectTransform&>(view.GetTransform()), nullptr);
    holder->SetData(_callback, 2, nullptr);
    return holder;
}

// The pictures are queued before the views are bound. The new content may change the row's height,
// so a remeasure is scheduled, which ends in UpdateItemSizeOnTwinPass.
void PuzzleViewsScrollAdapter::UpdateViewsHolder(ViewsHolder& h) {
    auto& holder = static_cast<PuzzleScrollBaseViewHolder&>(h);
    if (h.ItemIndex < 0 || h.ItemIndex >= static_cast<int>(_data.size())) return;
    const PuzzleScrollModelPtr& row = _data[static_cast<std::size_t>(h.ItemIndex)];
    if (TexturesController* textures = TexturesController::Instance(); textures != nullptr && row) {
        for (const PuzzleModel::ModelPtr& entry : row->TextureModels) textures->AddToQueue(entry->Name, false);
    }
    holder.UpdateViews(row);
    ScheduleRemeasure(h.ItemIndex);
}

float PuzzleViewsScrollAdapter::UpdateItemSizeOnTwinPass(ViewsHolder& h) {
    return static_cast<PuzzleScrollBaseViewHolder&>(h).UpdateSize();
}

void PuzzleViewsScrollAdapter::OnBeforeRecycleOrDisableViewsHolder(ViewsHolder& h, int newItemIndex) {
    auto& holder = static_cast<PuzzleScrollBaseViewHolder&>(h);
    // The names come from the model the holder last showed, not from _data: SetModels may already
    // have replaced the rows, and the index would then point at another row's pictures.
    if (TexturesController* textures = TexturesController::Instance(); textures != nullptr && holder.ShownModel()) {
        for (const PuzzleModel::ModelPtr& entry : holder.ShownModel()->TextureModels) textures->RemoveFromQueue(entry->Name);
    }
    RecyclingList::OnBeforeRecycleOrDisableViewsHolder(h, newItemIndex);
}

// Besides answering whether the kinds match, this releases the previews of a holder that is no
// longer the one shown at its index, even when the answer is no.
bool PuzzleViewsScrollAdapter::IsRecyclable(ViewsHolder& h, int index, float) {
    auto& holder = static_cast<PuzzleScrollBaseViewHolder&>(h);
    // Only holders out of view are offered for reuse: their pictures can go.
    if (GetHolderForIndex(h.ItemIndex) != &h) holder.RecycleModels();
    return static_cast<int>(holder.ModelType()) == ItemKind(index);
}

}  // namespace jigsaw
