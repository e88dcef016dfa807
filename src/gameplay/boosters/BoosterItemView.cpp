/*
 * Shows one booster's count and reports taps on its button to the event bus, passing itself so
 * that listeners can tell which booster was meant. Widgets that Setup did not receive are skipped.
 */
#include "gameplay/boosters/BoosterItemView.h"

#include <string>

#include "core/EventDispatchController.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"

namespace jigsaw {

void BoosterItemView::Setup(const BoosterItemViewParts& parts) {
    _id = parts.id;
    _mainBtn = parts.mainBtn;
    _countText = parts.countText;
    _countBadge = parts.countBadge;
    _addBadge = parts.addBadge;
}

void BoosterItemView::SetCount(int count) {
    // The two tests are exact opposites, so one badge shows at a time, also for a negative count.
    if (_addBadge) _addBadge->SetActive(count <= 0);
    if (_countBadge) _countBadge->SetActive(count > 0);
    if (_countText) _countText->SetText(std::to_string(count));
}

void BoosterItemView::Show() {
    // Deactivate sets this flag and nothing clears it, so later Show calls have no effect.
    if (!_deactivated) GetGameObject().SetActive(true);
}

void BoosterItemView::Hide() { GetGameObject().SetActive(false); }

void BoosterItemView::Deactivate() {
    _deactivated = true;
    Hide();
}

bool BoosterItemView::IsShown() const { return GetGameObject().IsActiveSelf(); }

void BoosterItemView::OnMainBtnHandler() {
    if (EventDispatchController* bus = Bus()) bus->DispatchOnClickBosterBtnUI(this);
}

void BoosterItemView::OnDisable() {
    BoosterBase::OnDisable();
}

void BoosterItemView::AddListener() { _bindings.Add(_mainBtn, *this, &BoosterItemView::OnMainBtnHandler); }

void BoosterItemView::RemoveListener() { _bindings.Clear(); }

}  // namespace jigsaw
