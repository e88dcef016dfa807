/*
 * Switches the menu's panels by position: selecting a button activates the objectsToSwap entry at
 * its sibling index and deactivates the rest. Tap is the full path of a player's choice and ends
 * by storing the target in UserDataStorage, while OnTabSelected changes only the colours, the
 * reporters and the panel. Feature flags decide which buttons may join tabButtons and which of two
 * objects serves the "My" tab; RefreshTabs applies them again.
 */
#include "menus/shell/TabGroup.h"

#include <algorithm>

#include "content/store/Constants.h"
#include "content/store/UserDataStorage.h"
#include "menus/list/SelectionPanel.h"
#include "menus/shell/TabButton.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/store/PreferenceStore.h"
#include "services/analytics/AnalyticButton.h"

namespace jigsaw {

void TabGroup::Start() {
    GetGameObject().SetActive(UserDataStorage::IsBottomMenuItemEnabled());
    SetupMyPuzzles();
}

void TabGroup::SetupMyPuzzles() {
    _isMyPuzzleTabEnabled = UserDataStorage::IsMyPuzzleTabsEnabled();
    if (!myPuzzleTab || !myPuzzleTabNew) return;
    // Either way round: a later configuration pass may turn the sub-tabs on or off.
    const Ref<GameObject>& from = _isMyPuzzleTabEnabled ? myPuzzleTab : myPuzzleTabNew;
    const Ref<GameObject>& to = _isMyPuzzleTabEnabled ? myPuzzleTabNew : myPuzzleTab;
    for (Ref<GameObject>& panel : objectsToSwap) {
        // Only a slot still holding the outgoing object is replaced, so a repeated call with the
        // same flag swaps nothing. The incoming object takes over the slot's index and, if the old
        // one was active, its visibility.
        if (panel.Get() != from.Get()) continue;
        const bool shown = panel->IsActiveSelf();
        panel = to;
        if (shown) {
            from->SetActive(false);
            to->SetActive(true);
        }
    }
    std::vector<TabButton*> buttons;
    GetGameObject().GetComponentsInChildren<TabButton>(buttons, true);
    for (TabButton* button : buttons) {
        if (button->buttonTarget != BottomMenuItem::My) continue;
        // Saved before the overwrite below and kept once set; otherwise a second pass would store
        // the replacement and lose the way back.
        if (!_myPuzzleTabPanel) _myPuzzleTabPanel = button->selectionPanel;
        button->selectionPanel = _isMyPuzzleTabEnabled && myPuzzleTabNewPanel ? myPuzzleTabNewPanel : _myPuzzleTabPanel;
    }
}

bool TabGroup::IsHiddenByFlags(BottomMenuItem target) {
    return (target == BottomMenuItem::Collections && !UserDataStorage::IsCollectionsEnabled()) ||
           (target == BottomMenuItem::Categories && !UserDataStorage::IsCategoriesEnabled());
}

void TabGroup::RefreshTabs() {
    GetGameObject().SetActive(UserDataStorage::IsBottomMenuItemEnabled());
    SetupMyPuzzles();
    std::vector<TabButton*> buttons;
    GetGameObject().GetComponentsInChildren<TabButton>(buttons, true);
    for (TabButton* button : buttons) {
        const auto joined = std::find_if(tabButtons.begin(), tabButtons.end(),
                                         [button](const Ref<TabButton>& b) { return b.Get() == button; });
        if (IsHiddenByFlags(button->buttonTarget)) {
            if (joined == tabButtons.end()) continue;
            // Removed from the list before the jump below, so GoToFirstTab cannot pick the button
            // just hidden. The iterator is invalid from here on.
            tabButtons.erase(joined);
            button->GetGameObject().SetActive(false);
            if (_selectedButton.Get() == button) GoToFirstTab();
        } else if (joined == tabButtons.end() && !button->GetGameObject().IsActiveSelf()) {
            // Reached only by an inactive button that has not joined. An active one is skipped
            // here and subscribes in its own Start.
            button->GetGameObject().SetActive(true);
            Subscribe(*button);
            button->ShowState(false, colorTextDisabled);
        }
    }
}

void TabGroup::Subscribe(TabButton& button) {
    if (IsHiddenByFlags(button.buttonTarget)) {
        button.GetGameObject().SetActive(false);
        return;
    }
    // A button brought back by RefreshTabs can subscribe again from its Start, so one already in
    // the list is not added twice.
    if (std::none_of(tabButtons.begin(), tabButtons.end(), [&](const Ref<TabButton>& b) { return b.Get() == &button; }))
        tabButtons.emplace_back(&button);
}

void TabGroup::SetReporter(const Ref<AnalyticButton>& reporter, bool on) {
    if (reporter) reporter->SetEnabled(on);
}

void TabGroup::OnTabSelected(TabButton& button) {
    // Set before ResetTabs, which greys every joined button except the selected one.
    _selectedButton = &button;
    const bool my = button.buttonTarget == BottomMenuItem::My;
    SetReporter(myPuzzleTabAnalyticButton, my);
    SetReporter(collectionsTabAnalyticButton, !my);
    ResetTabs();
    button.ShowState(true, colorTextSelected);
    // The sibling index is used rather than the place in tabButtons, because that list follows the
    // order of subscription and shrinks when a tab is hidden.
    ShowPanel(button.GetTransform().GetSiblingIndex());
}

// An index outside the list activates nothing and hides every panel.
void TabGroup::ShowPanel(int index) {
    for (int i = 0; i < static_cast<int>(objectsToSwap.size()); ++i) {
        if (GameObject* panel = objectsToSwap[static_cast<size_t>(i)].Get()) panel->SetActive(i == index);
    }
}

void TabGroup::ResetTabs() {
    for (const Ref<TabButton>& b : tabButtons) {
        if (b && b.Get() != _selectedButton.Get()) b->ShowState(false, colorTextDisabled);
    }
}

void TabGroup::Tap(TabButton& button) {
    for (const Ref<GameObject>& detail : detailPanels)
        if (detail) detail->SetActive(false);
    OnTabSelected(button);
    // Told after OnTabSelected, so the tab's panel has already been switched on.
    if (button.selectionPanel) button.selectionPanel->OnTabSelected();
    PreferenceStore& store = PreferenceStore::Main();
    store.SetString(Constants::SELECTED_CATEGORY, "");
    store.SetString(Constants::SELECTED_COLLECTION, "");
    UserDataStorage::BottomMenuItemActive = button.buttonTarget;
}

// Considers joined buttons only: if the default one is hidden by its flag, the selection stays as
// it is.
void TabGroup::GoToFirstTab() {
    for (const Ref<TabButton>& b : tabButtons) {
        if (b && b->isDefault) {
            Tap(*b);
            return;
        }
    }
}

void TabGroup::GoToCollectionTab() {
    for (const Ref<TabButton>& b : tabButtons) {
        if (b && b->buttonTarget == BottomMenuItem::Collections) {
            Tap(*b);
            return;
        }
    }
}

// Unlike Tap, this leaves the detail lists and the stored category and collection untouched, so
// they survive the return. The default tab is skipped because it selects itself in Start, and
// without a match nothing changes.
void TabGroup::GoToLastActiveTab() {
    for (const Ref<TabButton>& b : tabButtons) {
        if (!b || b->isDefault || b->buttonTarget != UserDataStorage::BottomMenuItemActive || !b->selectionPanel) continue;
        OnTabSelected(*b);
        b->selectionPanel->OnTabSelected();
        b->selectionPanel->UpdateListData();
        return;
    }
}

// Does nothing unless the new variant is in use and the "My" tab is selected.
void TabGroup::BackToMyPuzzle() {
    if (!_isMyPuzzleTabEnabled || !_selectedButton || _selectedButton->buttonTarget != BottomMenuItem::My) return;
    if (myPuzzleTabNew) myPuzzleTabNew->SetActive(true);
}

}  // namespace jigsaw
