// The strip of sub-tab buttons over the "my puzzles" area (all, collections, in progress, finished),
// scrolling sideways when it is wider than the screen. A tap raises OnListTypeChanged, highlights the
// chosen button and centres it. The collections button shows only when collections are in the game.
// Tappable: MyPuzzlesSubTab, MyCollectionsSubTab, InProgressSubTab, FinishedSubTab.
#pragma once

#include <vector>

#include "menus/my/MyPuzzleListType.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"

namespace jigsaw {

class MyPuzzleListButton;
class ScrollRect;
class Transform;

class MyPuzzleListPanel : public Component {
public:
    static constexpr float Height = 150;

    // Along the top of parent.
    static MyPuzzleListPanel& Build(Transform& parent);

    std::vector<Ref<MyPuzzleListButton>> myPuzzleListButtons;
    Ref<ScrollRect> scrollRect;
    Event<MyPuzzleListType> OnListTypeChanged;

    void OnButtonClick(MyPuzzleListType type);
    void SetActiveView(MyPuzzleListType type);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    // Each pill fits its label, so a longer language widens it (and the strip scrolls if need be).
    void LateUpdate() override;

private:
    void CenterOn(MyPuzzleListButton& button);
    void Layout();

    std::vector<float> _laidOutWidths;
};

}  // namespace jigsaw
