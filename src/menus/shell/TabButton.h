// One button of the bottom menu: an icon over a label; a tap selects its tab. It joins its group when
// it first runs, and the default one then selects itself.
#pragma once

#include "core/BottomMenuItem.h"
#include "platform/core/Color.h"
#include "platform/scene/Ref.h"
#include "platform/ui/core/UiBehaviour.h"
#include "platform/ui/events/EventHandlers.h"

namespace jigsaw {

class Image;
class SelectionPanel;
class TabGroup;
class Text;

class TabButton : public UiBehaviour,
                  public IPointerClickHandler,
                  public IPointerEnterHandler,
                  public IPointerExitHandler {
public:
    Ref<TabGroup> tabGroup;
    Ref<Text> text;
    Ref<Text> icon;
    // The highlight behind the icon: tabSelected while chosen, tabDisabled otherwise.
    Ref<Image> image;
    Color tabSelected;
    Color tabDisabled = Color::Clear();
    bool isDefault = false;
    bool isFirst = false;
    Ref<SelectionPanel> selectionPanel;
    BottomMenuItem buttonTarget = BottomMenuItem::Main;

    void OnPointerClick(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData&) override {}
    void OnPointerExit(PointerEventData&) override {}

    // Shows the button as chosen or not, with the label colour given.
    void ShowState(bool selected, Color labelColor);

protected:
    void Start() override;
};

}  // namespace jigsaw
