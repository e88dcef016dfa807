/*
 * Drives the booster button, the main panel, the select panel and the claim screen as a small
 * state machine. Presses and bus events arrive through listeners held while the component is
 * enabled; the handlers switch panels, refresh them from the shared inventory and note the outcome
 * in the static lastState and lastSelectedBooster. Because those outlive the component, OnEnable
 * can reopen the last panel after a short delay, unless something else happens first. Applying is
 * a round trip: the apply button calls the booster's controller, which answers on the bus, and
 * that answer closes the panels.
 */
#include "gameplay/boosters/BoosterControllerMain.h"

#include "content/store/Constants.h"
#include "content/store/UserDataStorage.h"
#include "core/EventDispatchController.h"
#include "gameplay/boosters/BoosterControllerCompass.h"
#include "gameplay/boosters/BoosterControllerMagnet.h"
#include "gameplay/boosters/BoosterControllerPuzzleGrid.h"
#include "gameplay/boosters/BoosterControllerTransparentBackground.h"
#include "gameplay/boosters/BoosterDataController.h"
#include "gameplay/boosters/BoosterItemView.h"
#include "gameplay/boosters/BoosterScreen.h"
#include "gameplay/screens/MessageScreen.h"
#include "gameplay/boosters/BoostersMainPanel.h"
#include "gameplay/boosters/BoostersSelectPanel.h"
#include "gameplay/controller/GameController.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/store/PreferenceStore.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/widgets/Button.h"
#include "services/analytics/MonitoringActions.h"

namespace jigsaw {

namespace {

int SelectedDifficulty() { return PreferenceStore::Main().GetInt(Constants::SELECTED_DIFFICULT, 4); }

}  // namespace

void BoosterControllerMain::ClearDataForLastState() {
    lastState = State::None;
    lastSelectedBooster = BoosterId::None;
}

void BoosterControllerMain::TrackEventOpenBoosterScreen() {
    MonitoringActions::EventBoosterScreenOpen(SelectedDifficulty(), Constants::SelectedSprite());
}

void BoosterControllerMain::TrackEventBoosterClaim() {
    MonitoringActions::EventBoosterClaim(SelectedDifficulty(), Constants::SelectedSprite());
}

void BoosterControllerMain::Awake() {
    // A booster whose component is not on this object gets an empty reference, so users of this
    // list must expect null.
    _controllers = {
        {BoosterId::Magnet, Ref<BoosterControllerItem>(GetComponent<BoosterControllerMagnet>())},
        {BoosterId::TransparentBackground, Ref<BoosterControllerItem>(GetComponent<BoosterControllerTransparentBackground>())},
        {BoosterId::PuzzleGrid, Ref<BoosterControllerItem>(GetComponent<BoosterControllerPuzzleGrid>())},
        {BoosterId::Compass, Ref<BoosterControllerItem>(GetComponent<BoosterControllerCompass>())},
    };
    // Comes last because the base calls Initialize, whose RefreshPanels already reads
    // _controllers.
    BoosterBase::Awake();
}

void BoosterControllerMain::Initialize() {
    // A booster in the guided first puzzle would take the player off its steps.
    const GameController* game = Game();
    _enabled = UserDataStorage::IsBoostersEnabled() && !(game != nullptr && game->IsTutorialPuzzle());
    // Hidden first and shown again only at the end, so the early return for disabled boosters
    // leaves no button behind.
    SetBoosterButtonShown(false);
    const std::pair<BoosterId, bool> flags[] = {
        {BoosterId::Compass, UserDataStorage::IsBoosterCompassEnabled()},
        {BoosterId::Magnet, UserDataStorage::IsBoosterMagnetEnabled()},
        {BoosterId::PuzzleGrid, UserDataStorage::IsBoosterPuzzleGridEnabled()},
        {BoosterId::TransparentBackground, UserDataStorage::IsBoosterTransparentBackgroundEnabled()},
    };
    for (const auto& [id, on] : flags) {
        if (on || !mainPanel) continue;
        if (BoosterItemView* view = mainPanel->FindView(id)) view->Deactivate();
    }
    if (boosterButtonCanvas) boosterButtonCanvas->SetSortingOrder(PanelsSortingOrder);
    if (mainPanel && mainPanel->PanelCanvas()) mainPanel->PanelCanvas()->SetSortingOrder(PanelsSortingOrder);
    if (selectPanel && selectPanel->PanelCanvas()) selectPanel->PanelCanvas()->SetSortingOrder(PanelsSortingOrder);
    if (mainPanel) mainPanel->Hide();
    if (selectPanel) selectPanel->Hide();
    // The listeners are still added in this case, but OnEnable checks the same flag and schedules
    // no restore.
    if (!_enabled) return;
    SetBoosterButtonShown(true);
    RefreshPanels();
}

void BoosterControllerMain::OnEnable() {
    // The base attaches the listeners first, so events are already handled during the restore
    // delay.
    BoosterBase::OnEnable();
    CancelRestore();
    if (!_enabled) return;
    const Ref<BoosterControllerMain> self(this);
    _restore = Tweens::DelayedCall(RestoreDelaySeconds, [self] {
        if (self) self->Restore();
    }, true);
}

void BoosterControllerMain::OnDisable() {
    // A pending restore would otherwise open a panel on a disabled component.
    CancelRestore();
    BoosterBase::OnDisable();
}

// With OneSelectedPanel and Compass remembered, the compass is selected again as if clicked; with
// None, just the button stays.
void BoosterControllerMain::Restore() {
    if (lastState == State::OneSelectedPanel && lastSelectedBooster != BoosterId::None) SelectBooster(lastSelectedBooster);
    else if (lastState == State::OpenMainPanel) OnBoosterButton();
}

void BoosterControllerMain::AddListener() {
    // The button and the win event do not go through the bus, so they are attached even when the
    // bus is null.
    _bindings.Add(boosterButton, *this, &BoosterControllerMain::OnBoosterButton);
    GameController::OnPuzzleWin.Add(this, &BoosterControllerMain::OnPuzzleWin);
    EventDispatchController* bus = Bus();
    if (bus == nullptr) return;
    bus->OnClickBosterBtnUI.Add(this, &BoosterControllerMain::OnClickBoosterView);
    bus->OnCloseBoosterMainPanelUI.Add(this, &BoosterControllerMain::OnCloseMainPanel);
    bus->OnCloseBoosterSelectPanelUI.Add(this, &BoosterControllerMain::OnCloseSelectPanel);
    bus->OnBoosterCanApply.Add(this, &BoosterControllerMain::OnBoosterCanApply);
    bus->OnCloseBoosterScreenUI.Add(this, &BoosterControllerMain::OnCloseBoosterScreen);
    bus->OnBoosterApplyBtnUI.Add(this, &BoosterControllerMain::OnBoosterApplyButton);
    bus->OnBoosterApply.Add(this, &BoosterControllerMain::OnBoosterApply);
}

// Must mirror AddListener line for line, or a re-enable would deliver an event twice. OnEnable
// also calls it before the first AddListener, so it has to work with nothing attached.
void BoosterControllerMain::RemoveListener() {
    _bindings.Clear();
    GameController::OnPuzzleWin.Remove(this, &BoosterControllerMain::OnPuzzleWin);
    EventDispatchController* bus = Bus();
    if (bus == nullptr) return;
    bus->OnClickBosterBtnUI.Remove(this, &BoosterControllerMain::OnClickBoosterView);
    bus->OnCloseBoosterMainPanelUI.Remove(this, &BoosterControllerMain::OnCloseMainPanel);
    bus->OnCloseBoosterSelectPanelUI.Remove(this, &BoosterControllerMain::OnCloseSelectPanel);
    bus->OnBoosterCanApply.Remove(this, &BoosterControllerMain::OnBoosterCanApply);
    bus->OnCloseBoosterScreenUI.Remove(this, &BoosterControllerMain::OnCloseBoosterScreen);
    bus->OnBoosterApplyBtnUI.Remove(this, &BoosterControllerMain::OnBoosterApplyButton);
    bus->OnBoosterApply.Remove(this, &BoosterControllerMain::OnBoosterApply);
}

// Null means either an unknown id or a booster whose component is absent; callers treat both
// alike.
BoosterControllerItem* BoosterControllerMain::Controller(BoosterId id) const {
    for (const auto& [each, controller] : _controllers)
        if (each == id) return controller.Get();
    return nullptr;
}

std::vector<BoosterControllerItem*> BoosterControllerMain::Controllers() const {
    std::vector<BoosterControllerItem*> all;
    for (const auto& entry : _controllers) all.push_back(entry.second.Get());
    return all;
}

bool BoosterControllerMain::IsBoosterButtonShown() const {
    return boosterButton && boosterButton->GetGameObject().IsActiveSelf();
}

void BoosterControllerMain::SetBoosterButtonShown(bool shown) {
    if (boosterButton) boosterButton->GetGameObject().SetActive(shown);
}

void BoosterControllerMain::RefreshPanels() {
    const std::vector<BoosterControllerItem*> controllers = Controllers();
    BoosterDataController::Inventory& inventory = BoosterDataController::Booster();
    if (mainPanel) mainPanel->ViewByData(inventory, controllers);
    if (selectPanel) selectPanel->ViewByData(inventory, controllers);
}

void BoosterControllerMain::UnselectAll() {
    for (BoosterControllerItem* controller : Controllers())
        if (controller != nullptr) controller->Unselected();
}

void BoosterControllerMain::OnBoosterButton() {
    // The player's press wins over a restore that is still waiting, which could otherwise switch
    // panels under them.
    CancelRestore();
    SetBoosterButtonShown(false);
    if (selectPanel) selectPanel->Hide();
    // The counts may have changed since the panel was last shown (a claim, another scene).
    RefreshPanels();
    if (mainPanel) mainPanel->Show();
    lastState = State::OpenMainPanel;
}

void BoosterControllerMain::SelectBooster(BoosterId id) {
    CancelRestore();
    BoosterControllerItem* controller = Controller(id);
    if (controller == nullptr) {
        Log::Warning("BoosterControllerMain: no controller for booster {}", static_cast<int>(id));
        // Leaves before any panel changes, so the screen and the remembered state stay as they
        // were.
        return;
    }
    SetBoosterButtonShown(false);
    if (mainPanel) mainPanel->Hide();
    RefreshPanels();
    // Shown before Selected, because OnBoosterCanApply ignores events for a booster other than the
    // one the select panel reports as current.
    if (selectPanel) selectPanel->ShowOne(id);
    controller->Selected();
    const bool valid = controller->ValidationForApply();
    if (selectPanel) selectPanel->SetApplyInteractable(valid);
    // The select panel stays open with apply disabled. For the magnet with all pieces in the tray,
    // the message shows now, and touching a piece on the field later enables the button through
    // OnBoosterCanApply.
    if (!valid && controller->UseMessageScreen()) controller->ShowMessage(messageScreen.Get());
    lastState = State::OneSelectedPanel;
    lastSelectedBooster = id;
}

void BoosterControllerMain::OnClickBoosterView(BoosterItemView* view) {
    CancelRestore();
    if (view == nullptr) return;
    // While one booster is open in the select panel, clicks on booster views are ignored.
    if (selectPanel && selectPanel->GetCurrentSelected() != BoosterId::None) return;
    UnselectAll();
    const BoosterId id = view->Id();
    if (!BoosterDataController::CountIsZero(id)) {
        SelectBooster(id);
        return;
    }
    // None left, so the claim screen opens instead; lastState is not touched, and a reload returns
    // to the panel remembered before.
    const BoosterItemData* data = BoosterDataController::Find(id);
    if (boosterScreen && data != nullptr) boosterScreen->Show(id, *data);
}

void BoosterControllerMain::OnCloseMainPanel() {
    UnselectAll();
    SetBoosterButtonShown(true);
    if (mainPanel) mainPanel->Hide();
    if (selectPanel) selectPanel->Hide();
    // lastSelectedBooster may keep its old value, since Restore reads it only in the
    // OneSelectedPanel state.
    lastState = State::None;
}

// Steps back to the main panel, not to the bare button, so the button stays hidden.
void BoosterControllerMain::OnCloseSelectPanel() {
    UnselectAll();
    SetBoosterButtonShown(false);
    if (selectPanel) selectPanel->Hide();
    RefreshPanels();
    if (mainPanel) mainPanel->Show();
    lastState = State::OpenMainPanel;
}

void BoosterControllerMain::OnBoosterCanApply(BoosterId id, bool can) {
    if (id == BoosterId::None || !selectPanel || selectPanel->GetCurrentSelected() != id) return;
    selectPanel->SetApplyInteractable(can);
}

void BoosterControllerMain::OnCloseBoosterScreen() { RefreshPanels(); }

// Nothing left to help with: the button and panels leave the win to itself.
void BoosterControllerMain::OnPuzzleWin(const std::string&) {
    CancelRestore();
    UnselectAll();
    SetBoosterButtonShown(false);
    if (mainPanel) mainPanel->Hide();
    if (selectPanel) selectPanel->Hide();
}

void BoosterControllerMain::OnBoosterApplyButton(BoosterId id) {
    // Disabled before the booster runs, so a second press cannot spend another one while the first
    // is being applied.
    if (selectPanel) selectPanel->SetApplyInteractable(false);
    if (BoosterControllerItem* controller = Controller(id)) controller->ApplyBooster();
}

void BoosterControllerMain::OnBoosterApply(BoosterId id) {
    RefreshPanels();
    if (BoosterDataController::CountIsZero(id) && selectPanel) selectPanel->SetApplyInteractable(false);
    // The order matters: the first call reopens the main panel and records OpenMainPanel, the
    // second hides it, brings the button back and records None. Swapped, the main panel would stay
    // open after every apply.
    OnCloseSelectPanel();
    OnCloseMainPanel();
}

}  // namespace jigsaw
