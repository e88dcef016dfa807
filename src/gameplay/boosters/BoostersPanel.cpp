/*
 * Shows and hides a row of booster views, either the whole row or the view of one booster, and
 * fills it from the inventory. Setup must come first, because the lookups run over the views it
 * stores. The two virtuals leave the close action and the filtering by status to the derived
 * panel.
 */
#include "gameplay/boosters/BoostersPanel.h"

#include "gameplay/boosters/BoosterControllerItem.h"
#include "gameplay/boosters/BoosterItemView.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectTransform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/widgets/Button.h"

namespace jigsaw {

namespace {
constexpr float kPopSeconds = 0.25f;
// The pop starts at 85 % of full size and reaches 100 % in kPopSeconds.
constexpr float kPopFrom = 0.85f;
}  // namespace

void BoostersPanel::Setup(RectTransform& content, Button& closeButton, std::vector<BoosterItemView*> views,
                          Canvas* canvas) {
    _content = &content;
    _closeBtn = &closeButton;
    _views.clear();
    for (BoosterItemView* view : views) _views.emplace_back(view);
    _canvas = canvas;
}

void BoostersPanel::Show() {
    // A panel that is already open keeps its scale, so a repeated call doesn't replay the pop.
    if (IsShown()) return;
    GetGameObject().SetActive(true);
    // A short pop so the row reads as opened, on real time like the other popups.
    Transform& t = GetTransform();
    Tweens::Kill(t);
    t.SetLocalScale({kPopFrom, kPopFrom, 1.0f});
    Tweens::Scale(t, {1.0f, 1.0f, 1.0f}, kPopSeconds).SetEase(Ease::OutBack).SetUpdate(true).SetTarget(t);
}

void BoostersPanel::Hide() {
    Tweens::Kill(GetTransform());
    // Killing the pop halfway leaves a scale between 0.85 and 1, so full size is restored here.
    GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    GetGameObject().SetActive(false);
}

bool BoostersPanel::IsShown() const { return GetGameObject().IsActiveSelf(); }

void BoostersPanel::ShowOne(BoosterId id) {
    Show();
    for (const Ref<BoosterItemView>& view : _views) {
        if (view) view->Hide();
    }
    // With no view for the id the panel stays open with an empty row.
    if (BoosterItemView* view = FindView(id)) view->Show();
}

BoosterItemView* BoostersPanel::FindView(BoosterId id) const {
    for (const Ref<BoosterItemView>& view : _views) {
        if (view && view->Id() == id) return view.Get();
    }
    return nullptr;
}

void BoostersPanel::ViewByData(const BoosterDataController::Inventory& inventory,
                               const std::vector<BoosterControllerItem*>& controllers) {
    for (const BoosterItemData& item : inventory) {
        BoosterItemView* view = FindView(item.id);
        if (view == nullptr) continue;
        view->SetCount(item.currentCount);
        // Counts reach both panels; the select panel stops here, so its one visible view stays as
        // ShowOne left it.
        if (!UpdateViewByStatus()) continue;
        bool implemented = false;
        for (const BoosterControllerItem* controller : controllers) {
            if (controller != nullptr && controller->Id() == item.id) implemented = controller->AlreadyImplemented();
        }
        if (item.status && implemented) view->Show();
        else view->Hide();
    }
}

void BoostersPanel::AddListener() { _bindings.Add(_closeBtn, *this, &BoostersPanel::OnCloseHandler); }

void BoostersPanel::RemoveListener() { _bindings.Clear(); }

}  // namespace jigsaw
