/*
 * Shows a tile in one of two forms, puzzle or collection, chosen by the current model's type
 * rather than by the configured feature type. UpdateViews switches the parts between the forms,
 * AddLoadedTextureToCollection places the picture when it arrives, and OnClick reports the tap
 * before the base handles it. The tile also adds a carousel velocity handler to the base's event
 * subscriptions.
 */
#include "menus/tiles/FeaturedPuzzlesItemView.h"

#include <ctime>

#include <fmt/format.h>

#include "content/catalogue/TextureType.h"
#include "core/EventDispatchController.h"
#include "services/i18n/LocalizedManager.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/core/Image.h"
#include "platform/ui/text/LocalizedText.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/ScrollRect.h"
#include "services/analytics/MonitoringActions.h"

namespace jigsaw {

namespace {
// Skips a missing object and one already in the wanted state.
void SetActive(const Ref<GameObject>& go, bool on) {
    if (go && go->IsActiveSelf() != on) go->SetActive(on);
}
}  // namespace

// Uses the device's local time. tm_mon counts from 0, so on 5 March it is 2, the key is
// menu_month_3, and the pattern receives "5" and the month's name.
std::string FeaturedPuzzlesItemView::TodayText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Month names and the order of day and month are the language's.
    const std::string month = LocalizedManager::GetLocalizedString(fmt::format("menu_month_{}", local.tm_mon + 1));
    return LocalizedText::Lookup(LocalizedManager::stringTableGeneralName, "menu_date_day_month",
                                 {std::to_string(local.tm_mday), month});
}

void FeaturedPuzzlesItemView::SetFeaturedParts(FeaturedParts parts, FeatureType type, bool showDate) {
    _featured = std::move(parts);
    _featureType = type;
    _showDate = showDate;
    if (_featured.dateText) {
        _featured.dateText->GetGameObject().SetActive(_showDate);
        // UpdateViews writes the date again, so a tile refilled after midnight shows the new day.
        if (_showDate) _featured.dateText->SetText(TodayText());
    }
}

RectTransform* FeaturedPuzzlesItemView::ItemRect() const { return dynamic_cast<RectTransform*>(&GetTransform()); }

bool FeaturedPuzzlesItemView::IsCollection() const { return _model && _model->Type == TextureType::Collection; }

// The model wins over the configured type: a COLLECTION slot holding an ordinary puzzle counts as
// EDITOR_CHOICE, and a DAILY slot holding a collection counts as COLLECTION.
FeatureType FeaturedPuzzlesItemView::ShownType() const {
    if (IsCollection()) return FeatureType::COLLECTION;
    return _featureType == FeatureType::COLLECTION ? FeatureType::EDITOR_CHOICE : _featureType;
}

// Matches by name alone and ignores the size flag, so either size of the picture is accepted.
bool FeaturedPuzzlesItemView::AcceptsTexture(const std::string& name, bool) const { return _model && _model->Name == name; }

void FeaturedPuzzlesItemView::UpdateViews(const ModelPtr& entry) {
    // IsCollection reads _model rather than entry, so the base update has to come before the form
    // is chosen.
    PuzzleItemView::UpdateViews(entry);
    _isInit = true;
    if (!entry) return;
    const bool collection = IsCollection();
    // A collection's picture goes into its own wide image; a puzzle's into the preview.
    if (_parts.previewImage) _parts.previewImage->GetGameObject().SetActive(!collection);
    if (_featured.collectionPreviewImage) {
        _featured.collectionPreviewImage->GetGameObject().SetActive(collection);
        // The default picture is used only while the entry has no texture, so one already loaded
        // is not covered.
        if (collection && !entry->Texture) ShowDefaultPreview(_featured.collectionPreviewImage.Get());
    }
    SetActive(_featured.featurePanel, !collection);
    SetActive(_featured.playView, !collection);
    SetActive(_featured.collectionView, collection);
    if (_featured.featureLabel) {
        LocalizedText::Bind(*_featured.featureLabel,
                            ShownType() == FeatureType::DAILY ? "menu_featured_daily" : "menu_featured_editors_choice");
    }
    if (_showDate && _featured.dateText) _featured.dateText->SetText(TodayText());
    if (collection) {
        if (_featured.collectionTitle) _featured.collectionTitle->SetText(LocalizedManager::GetCollectionName(entry->Title));
        if (_featured.collectionCount)
            _featured.collectionCount->SetText(PuzzleModel::GetInstance().GetPuzzlesStateInCollection(entry->Name));
    }
}

void FeaturedPuzzlesItemView::AddLoadedTextureToCollection(TexturePtr texture) {
    // Must precede the base call, which moves the texture away.
    if (IsCollection() && _featured.collectionPreviewImage) ShowPicture(_featured.collectionPreviewImage.Get(), texture);
    PuzzleItemView::AddLoadedTextureToCollection(std::move(texture));
    // Revealed here, when a picture is delivered, and not in UpdateViews.
    SetActive(_featured.featuredView, true);
}

void FeaturedPuzzlesItemView::OnClick() {
    if (IsCollection()) MonitoringActions::ActionBtnMainListFeatureCollection(FeatureTypeName(ShownType()));
    else if (_model) MonitoringActions::FeatureAction(FeatureTypeName(ShownType()));
    PuzzleItemView::OnClick();
}

void FeaturedPuzzlesItemView::ListenToEvents() {
    // A repeated call on the same bus stops here, which keeps the velocity handler from being
    // added twice.
    if (IsListening() && ListenedBus() == EventDispatchController::Instance()) return;
    PuzzleItemView::ListenToEvents();
    if (EventDispatchController* bus = ListenedBus())
        bus->OnScrollVelocityChange.Add(this, &FeaturedPuzzlesItemView::OnCarouselVelocity);
}

void FeaturedPuzzlesItemView::StopListeningToEvents() {
    // Removed before the base stops listening, while ListenedBus and IsListening still describe
    // the subscription to undo.
    if (EventDispatchController* bus = ListenedBus(); bus != nullptr && IsListening())
        bus->OnScrollVelocityChange.Remove(this, &FeaturedPuzzlesItemView::OnCarouselVelocity);
    PuzzleItemView::StopListeningToEvents();
}

void FeaturedPuzzlesItemView::OnCarouselVelocity(ScrollRect* scroll) {
    if (!IsActiveAndEnabled()) return;
    // Any speed above zero counts as moving, and a null scroll as standing still. The squared
    // length is enough for that test and needs no square root.
    SetScrollMove(scroll != nullptr && scroll->Velocity().SqrMagnitude() > 0);
}

}  // namespace jigsaw
