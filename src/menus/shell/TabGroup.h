// The bottom menu: four tabs (main list, categories, collections, my puzzles), each showing its panel.
// The panel at index i of objectsToSwap belongs to the button at sibling index i. The tab the player
// chose last is remembered for the run, so a return from a game reopens it.
#pragma once

#include <vector>

#include "core/BottomMenuItem.h"
#include "platform/core/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace jigsaw {

class AnalyticButton;
class GameObject;
class SelectionPanel;
class TabButton;

class TabGroup : public Component {
public:
    std::vector<Ref<TabButton>> tabButtons;
    Color colorTextSelected;
    Color colorTextDisabled;
    std::vector<Ref<GameObject>> objectsToSwap;
    Ref<GameObject> myPuzzleTab;
    Ref<GameObject> myPuzzleTabNew;
    Ref<SelectionPanel> myPuzzleTabNewPanel;  // the panel the "My" tab refreshes when myPuzzleTabNew shows
    Ref<AnalyticButton> myPuzzleTabAnalyticButton;
    Ref<AnalyticButton> collectionsTabAnalyticButton;
    // Detail lists over the tabs; a tap on a tab closes them.
    std::vector<Ref<GameObject>> detailPanels;

    // The last tab chosen in this run (Main at start).

    void Subscribe(TabButton& button);
    void OnTabSelected(TabButton& button);
    // A tap on the button: selects it and its panel, clears the category and collection choice.
    void Tap(TabButton& button);
    void ResetTabs();
    void GoToFirstTab();
    void GoToCollectionTab();
    // Reopens the tab the player left (on return from a game).
    void GoToLastActiveTab();
    void BackToMyPuzzle();
    void SetupMyPuzzles();
    // A later configuration pass: shows the bar and the tabs whose features came on, hides the others.
    void RefreshTabs();
    static bool IsHiddenByFlags(BottomMenuItem target);
    void OnTabEnter(TabButton&) {}
    void OnTabExit(TabButton&) {}

    TabButton* SelectedButton() const { return _selectedButton.Get(); }

protected:
    void Start() override;

private:
    void ShowPanel(int index);
    static void SetReporter(const Ref<AnalyticButton>& reporter, bool on);

    Ref<TabButton> _selectedButton;
    bool _isMyPuzzleTabEnabled = false;
    Ref<SelectionPanel> _myPuzzleTabPanel;  // the "My" button's own panel, for a swap back
};

}  // namespace jigsaw
