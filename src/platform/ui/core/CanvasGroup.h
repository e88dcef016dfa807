// Alpha, interactability and raycast blocking for a whole subtree; nested groups multiply alpha and
// combine the flags unless a group ignores its parents.
#pragma once

#include "platform/ui/core/UiBehaviour.h"

namespace jigsaw {

class GameObject;

class CanvasGroup : public UiBehaviour {
public:
    float Alpha() const { return _alpha; }
    void SetAlpha(float a) { _alpha = a < 0 ? 0 : (a > 1 ? 1 : a); }
    bool IsInteractable() const { return _interactable; }
    void SetInteractable(bool on) { _interactable = on; }
    bool IsBlockingRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool on) { _blocksRaycasts = on; }
    bool IsIgnoringParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool on) { _ignoreParentGroups = on; }

    std::uint8_t Roles() const override { return RoleCanvasGroup; }

    // What the groups from the object up to the root allow.
    static bool AllowsInteraction(const GameObject& object);
    static bool AllowsRaycasts(const GameObject& object);

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

}  // namespace jigsaw
