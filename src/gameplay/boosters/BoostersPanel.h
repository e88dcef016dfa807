// A row of booster views on the game screen with a close button. The main panel offers every booster
// the player may use; the select panel shows the one chosen, with its apply button.
#pragma once

#include <vector>

#include "core/BoosterId.h"
#include "gameplay/boosters/BoosterBase.h"
#include "gameplay/boosters/BoosterDataController.h"
#include "gameplay/screens/ButtonBindings.h"
#include "platform/scene/Ref.h"

namespace jigsaw {

class BoosterControllerItem;
class BoosterItemView;
class Button;
class Canvas;
class RectTransform;

class BoostersPanel : public BoosterBase {
public:
    void Setup(RectTransform& content, Button& closeButton, std::vector<BoosterItemView*> views, Canvas* canvas);

    void Show();
    void Hide();
    bool IsShown() const;
    // Shows the panel with only that booster's view.
    void ShowOne(BoosterId id);
    BoosterItemView* FindView(BoosterId id) const;
    const std::vector<Ref<BoosterItemView>>& Views() const { return _views; }
    Canvas* PanelCanvas() const { return _canvas.Get(); }

    // Badges and counts from the inventory; the main panel also shows only what may be offered.
    void ViewByData(const BoosterDataController::Inventory& inventory, const std::vector<BoosterControllerItem*>& controllers);

    virtual void OnCloseHandler() = 0;
    virtual bool UpdateViewByStatus() const = 0;

protected:
    void AddListener() override;
    void RemoveListener() override;

    ButtonBindings _bindings;

private:
    Ref<RectTransform> _content;
    Ref<Button> _closeBtn;
    std::vector<Ref<BoosterItemView>> _views;
    Ref<Canvas> _canvas;
};

}  // namespace jigsaw
