// One sub-tab button of the "my puzzles" strip: a pill with its label, filled while its sub-tab is
// the current one.
#pragma once

#include "menus/my/MyPuzzleListType.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace jigsaw {

class Button;
class GameObject;
class RectTransform;
class Text;

class MyPuzzleListButton : public Component {
public:
    Ref<Button> button;
    MyPuzzleListType myPuzzleListType = MyPuzzleListType::MyPuzzles;
    Ref<GameObject> activeView;
    Ref<Text> label;

    RectTransform& Rect();
    MyPuzzleListType Type() const { return myPuzzleListType; }
    Button* GetButton() const { return button.Get(); }
    // The highlight, and the label's colour over it.
    void ShowActive(bool active);
};

}  // namespace jigsaw
