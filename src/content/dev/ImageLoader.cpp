/*
 * Shows the texture cache's small previews in a three-column recycling grid, with one record per
 * picture from which a cell can be rebuilt whenever it scrolls into view. Refresh turns the
 * catalogue into records and then resets the cells. Binding a cell asks the cache for its texture
 * and queues a download if there is none yet. The cache's events later update the record and
 * rebind the cell if it is on screen. A cell that leaves the view takes its request off the queue.
 */
#include "content/dev/ImageLoader.h"

#include <fmt/format.h>

#include <algorithm>

#include "content/dev/DevPanels.h"
#include "content/textures/TexturesController.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectOf.h"
#include "platform/scene/Scene.h"
#include "platform/ui/core/Image.h"
#include "platform/ui/layout/HorizontalLayoutGroup.h"
#include "platform/ui/skin/UiFactory.h"
#include "platform/ui/skin/UiSkin.h"
#include "platform/ui/text/Text.h"

namespace jigsaw {

namespace {

constexpr Vector2 PreviewCellSize{300, 350};
// Three cells and two gaps take 3 * 300 + 2 * 24 = 948 units, so the inset below comes to (1000 -
// 948) / 2 = 26.
constexpr float CellSpacing = 24;
// Left inset that centres three cells on the 1000-unit-wide card.
constexpr float GridInset = (1000 - 3 * PreviewCellSize.x - 2 * CellSpacing) * 0.5f;

// Picture, spinner and failure view are built once per cell and switched on each bind, so a
// recycled cell can show a picture in whatever state it is.
class PreviewCell : public CellViewsHolder {
public:
    Ref<Image> image;
    Ref<Text> caption;
    Ref<GameObject> spinner;
    Ref<GameObject> failure;
};

}  // namespace

void ImageLoader::SetInfoText(Text* info) {
    _info = info;
    ShowInfo();
}

void ImageLoader::Awake() {
    // GridInset is computed for three cells, so the two numbers have to change together.
    SetCellsPerRow(3);
    SetCellSize(PreviewCellSize);
    SetCellSpacing(CellSpacing);
    SetSpacing(24);
    SetPadding(8, 24);
    SetMeasureOnTwinPass(false);
}

// The events are static and outlive this panel, so each Add here needs its matching Remove in
// OnDisable. An event missed while disabled does no lasting harm to a cell: the next bind of an
// unloaded picture asks the cache again.
void ImageLoader::OnEnable() {
    RecyclingGridList::OnEnable();
    TexturesController::TextureDownloaded.Add(this, &ImageLoader::OnTextureDownloaded);
    TexturesController::TextureDownloadFailed.Add(this, &ImageLoader::OnTextureDownloadFailed);
}

void ImageLoader::OnDisable() {
    TexturesController::TextureDownloaded.Remove(this, &ImageLoader::OnTextureDownloaded);
    TexturesController::TextureDownloadFailed.Remove(this, &ImageLoader::OnTextureDownloadFailed);
    RecyclingGridList::OnDisable();
}

// The records must be complete before the cells are reset, because binding a cell looks up its
// record by index. Initialize runs on the first call only.
void ImageLoader::Refresh() {
    ReadCatalogue();
    if (!IsInitialized()) Initialize();
    ResetCells(static_cast<int>(_previews.size()));
}

// A record's position in _previews is also its cell index, and _indexById leads from an id back to
// it, so both are cleared and filled together. Textures held by the old records are let go.
void ImageLoader::ReadCatalogue() {
    _previews.clear();
    _indexById.clear();
    TexturesController* textures = TexturesController::Instance();
    if (textures == nullptr) {
        Log::Warning("ImageLoader: no picture cache running, the gallery stays empty");
    } else {
        for (const RemotePuzzleTextureData& t : textures->GetAllTextures()) {
            // Ids A, B, A give two records, A at 0 and B at 1; a second A would leave a cell that
            // no event could find.
            if (t.Id.empty() || _indexById.count(t.Id) != 0) continue;
            _indexById.emplace(t.Id, static_cast<int>(_previews.size()));
            _previews.push_back({t.Id, PreviewState::Loading, nullptr});
        }
    }
    ShowInfo();
}

int ImageLoader::CountOf(PreviewState state) const {
    return static_cast<int>(
        std::count_if(_previews.begin(), _previews.end(), [state](const Preview& p) { return p.state == state; }));
}

void ImageLoader::ShowInfo() {
    if (!_info) return;
    _info->SetText(fmt::format("{} pictures \u00b7 {} loaded \u00b7 {} failed", _previews.size(),
                               CountOf(PreviewState::Loaded), CountOf(PreviewState::Failed)));
}

void ImageLoader::OnTextureDownloaded(std::string id, bool isBig, TexturePtr texture) {
    const auto it = _indexById.find(id);
    // Events also arrive for full-size pictures and for ids outside the gallery. A failed record
    // is accepted here too, which is how a late success replaces the failure.
    if (isBig || it == _indexById.end() || !texture) return;
    Preview& p = _previews[static_cast<size_t>(it->second)];
    p.state = PreviewState::Loaded;
    p.texture = std::move(texture);
    // The record has to be updated before this call, since the rebind draws from it.
    RebindCell(it->second);
    ShowInfo();
}

void ImageLoader::OnTextureDownloadFailed(std::string id, bool isBig, bool aborted) {
    const auto it = _indexById.find(id);
    if (isBig || it == _indexById.end()) return;
    Preview& p = _previews[static_cast<size_t>(it->second)];
    // Repeated failures of one picture end here, so each is logged and counted once, and a loaded
    // picture is not turned back into a failed one.
    if (p.state != PreviewState::Loading) return;
    // The cache queues a failed preview again (unless aborted) and keeps failing it quietly until it
    // arrives; the cell turns back then.
    p.state = PreviewState::Failed;
    Log::Warning("ImageLoader: preview '{}' failed{}", id, aborted ? " (aborted)" : "");
    RebindCell(it->second);
    ShowInfo();
}

// Looks through the rows on screen only. If the picture is scrolled away nothing is drawn now, and
// its next bind picks up the changed record.
void ImageLoader::RebindCell(int index) {
    for (const auto& row : VisibleHolders()) {
        for (const auto& cell : static_cast<CellGroupViewsHolder&>(*row).cells) {
            if (cell->ItemIndex == index) UpdateCellViewsHolder(*cell);
        }
    }
}

std::unique_ptr<CellGroupViewsHolder> ImageLoader::GetNewCellGroupViewsHolder(int rowIndex) {
    std::unique_ptr<CellGroupViewsHolder> row = RecyclingGridList::GetNewCellGroupViewsHolder(rowIndex);
    // Rows are centred on the card; a short last row stays left-aligned with the ones above.
    if (row && row->root) {
        if (auto* layout = row->root->GetGameObject().GetComponent<HorizontalLayoutGroup>()) {
            layout->SetPadding({GridInset, 0, 0, 0});
        }
    }
    return row;
}

std::unique_ptr<CellViewsHolder> ImageLoader::CreateCellViewsHolder() {
    const UiSkin& skin = UiSkin::Get();
    const UiPalette& pal = skin.palette;
    auto cell = std::make_unique<PreviewCell>();
    GameObject& rootObject = GetGameObject().GetScene().CreateUIObject("PreviewCell");
    auto& root = static_cast<RectTransform&>(rootObject.GetTransform());
    root.SetSizeDelta(PreviewCellSize);
    RectTransform& card = UiFactory::Panel(root, "Background", PreviewCellSize, pal.surfaceAlt, skin.metrics.radiusMedium, false);
    card.Stretch();
    cell->root = &root;

    GameObject& imageObject = rootObject.GetScene().CreateUIObject("Image", &card);
    static_cast<RectTransform&>(imageObject.GetTransform()).Stretch(14, 74, 14, 14);
    auto& image = imageObject.AddComponent<Image>();
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    cell->image = &image;
    Text& caption = UiFactory::Label(card, "Caption", "", TextStyle::Small, pal.textPrimary, TextAnchor::MiddleCenter);
    RectOf(caption).SetAnchors({0, 0}, {1, 0});
    RectOf(caption).SetPivot({0.5f, 0});
    // The anchors span the card, so the width is 300 - 24 = 276. Height 60 plus the offset of 8
    // ends 68 units up, below the picture area's inset of 74.
    RectOf(caption).SetSizeDelta({-24, 60});
    RectOf(caption).SetAnchoredPosition({0, 8});
    cell->caption = &caption;
    RectTransform& spinner = UiFactory::LoadingCircle(card, "Loading", 84, pal.primary);
    spinner.SetAnchoredPosition({0, 30});
    cell->spinner = &spinner.GetGameObject();

    GameObject& failure = rootObject.GetScene().CreateUIObject("Failed", &card);
    static_cast<RectTransform&>(failure.GetTransform()).Stretch(14, 74, 14, 14);
    Text& icon = UiFactory::Icon(failure.GetTransform(), "FailedIcon", "broken_image", 96, pal.danger);
    RectOf(icon).SetAnchoredPosition({0, 24});
    Text& label = UiFactory::Label(failure.GetTransform(), "FailedLabel", "Download failed", TextStyle::Small,
                                   pal.danger, TextAnchor::MiddleCenter, true);
    RectOf(label).SetSizeDelta({260, 44});
    RectOf(label).SetAnchoredPosition({0, -56});
    cell->failure = &failure;
    return cell;
}

void ImageLoader::UpdateCellViewsHolder(CellViewsHolder& holder) {
    auto& cell = static_cast<PreviewCell&>(holder);
    Preview& p = _previews.at(static_cast<size_t>(cell.ItemIndex));
    TexturesController* textures = TexturesController::Instance();
    // A loaded record keeps its own texture and needs no request. A failed one is asked for again,
    // and shows the failure until the texture arrives.
    if (p.state != PreviewState::Loaded && textures != nullptr) {
        // Answered from memory at once, or started (disk load / queued download); visible cells first.
        if (TexturePtr t = textures->TryLoadTexture(p.id, false)) {
            p.state = PreviewState::Loaded;
            p.texture = std::move(t);
            ShowInfo();
        } else {
            textures->AddToQueue(p.id, false);
        }
    }
    DevPanels::SetFittingText(*cell.caption, p.id, UiFactory::FontSize(TextStyle::Small), PreviewCellSize.x - 28);
    // Passing null drops the picture that a recycled cell showed for its previous index.
    cell.image->SetTexture(p.state == PreviewState::Loaded ? p.texture : nullptr);
    cell.image->GetGameObject().SetActive(p.state == PreviewState::Loaded);
    cell.spinner->SetActive(p.state == PreviewState::Loading);
    cell.failure->SetActive(p.state == PreviewState::Failed);
}

void ImageLoader::OnBeforeRecycleOrDisableCellViewsHolder(CellViewsHolder& cell) {
    // Refresh replaces the records before the old cells are recycled, so an index can lie past the
    // new end: cell 12 when only 10 pictures are left.
    if (cell.ItemIndex < 0 || cell.ItemIndex >= static_cast<int>(_previews.size())) return;
    if (TexturesController* textures = TexturesController::Instance()) {
        textures->RemoveFromQueue(_previews[static_cast<size_t>(cell.ItemIndex)].id);
    }
}

}  // namespace jigsaw
