// The panel of the one booster chosen, with the button that applies it.
#pragma once

#include "gameplay/boosters/BoostersPanel.h"

namespace jigsaw {

class BoostersSelectPanel : public BoostersPanel {
public:
    void SetApplyButton(Button& applyBtn) { _applyBtn = &applyBtn; }
    void SetApplyInteractable(bool on);
    bool IsApplyInteractable() const;

    // None while hidden, else the first visible view's booster.
    BoosterId GetCurrentSelected() const;

    void OnCloseHandler() override;
    bool UpdateViewByStatus() const override { return false; }

protected:
    void AddListener() override;
    void RemoveListener() override;

private:
    void OnApplyHandler();

    Ref<Button> _applyBtn;
};

}  // namespace jigsaw
