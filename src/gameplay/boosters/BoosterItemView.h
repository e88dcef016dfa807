// One booster in a booster panel: its icon button, the count badge while the player holds some and
// the "add" badge when none are left. A deactivated view (its feature flag is off) stays hidden.
#pragma once

#include "core/BoosterId.h"
#include "gameplay/boosters/BoosterBase.h"
#include "gameplay/screens/ButtonBindings.h"
#include "platform/scene/Ref.h"

namespace jigsaw {

class Button;
class GameObject;
class Text;

struct BoosterItemViewParts {
    BoosterId id = BoosterId::None;
    Button* mainBtn = nullptr;
    Text* countText = nullptr;
    GameObject* countBadge = nullptr;
    GameObject* addBadge = nullptr;
};

class BoosterItemView : public BoosterBase {
public:
    void Setup(const BoosterItemViewParts& parts);

    BoosterId Id() const { return _id; }
    // The badges: the count above 0, "add" at 0 or less.
    void SetCount(int count);
    void Show();
    void Hide();
    void Deactivate();
    bool IsDeactivated() const { return _deactivated; }
    bool IsShown() const;

    void OnMainBtnHandler();

protected:
    void OnDisable() override;
    void AddListener() override;
    void RemoveListener() override;

private:
    BoosterId _id = BoosterId::None;
    Ref<Button> _mainBtn;
    Ref<Text> _countText;
    Ref<GameObject> _countBadge;
    Ref<GameObject> _addBadge;
    bool _deactivated = false;
    ButtonBindings _bindings;
};

}  // namespace jigsaw
