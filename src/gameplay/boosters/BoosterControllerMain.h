// The booster button and panels of the game screen. The button opens the main panel with every booster
// the player may use; a booster with some left opens the select panel with its apply button, one with
// none left opens its claim screen. What survives scene loads for the life of the process: which panel
// was open and which booster was selected, so a reload within the same puzzle brings them back.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/BoosterId.h"
#include "gameplay/boosters/BoosterBase.h"
#include "gameplay/screens/ButtonBindings.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

namespace jigsaw {

class BoosterControllerItem;
class BoosterItemView;
class BoosterScreen;
class BoostersMainPanel;
class BoostersSelectPanel;
class Button;
class Canvas;
class MessageScreen;

class BoosterControllerMain : public BoosterBase {
public:
    enum class State : std::int32_t { None = 0, OpenMainPanel = 1, OneSelectedPanel = 2 };

    static constexpr int PanelsSortingOrder = 1011;
    static constexpr float RestoreDelaySeconds = 0.5f;

    static inline State lastState = State::None;
    static inline BoosterId lastSelectedBooster = BoosterId::None;

    // Forgets the panels (a puzzle is started, continued, restarted or reset).
    static void ClearDataForLastState();
    static void TrackEventOpenBoosterScreen();
    static void TrackEventBoosterClaim();

    // Scene settings.
    Ref<Button> boosterButton;
    Ref<Canvas> boosterButtonCanvas;
    Ref<BoostersMainPanel> mainPanel;
    Ref<BoostersSelectPanel> selectPanel;
    Ref<BoosterScreen> boosterScreen;
    Ref<MessageScreen> messageScreen;

    // The controller of a booster, or null.
    BoosterControllerItem* Controller(BoosterId id) const;
    void SelectBooster(BoosterId id);
    bool IsBoosterButtonShown() const;

protected:
    void Awake() override;
    void Initialize() override;
    void OnEnable() override;
    void OnDisable() override;
    void AddListener() override;
    void RemoveListener() override;

private:
    void OnBoosterButton();
    void OnClickBoosterView(BoosterItemView* view);
    void OnCloseMainPanel();
    void OnCloseSelectPanel();
    void OnBoosterCanApply(BoosterId id, bool can);
    void OnCloseBoosterScreen();
    void OnBoosterApplyButton(BoosterId id);
    void OnBoosterApply(BoosterId id);
    void OnPuzzleWin(const std::string& name);
    void Restore();
    void CancelRestore() { _restore.Kill(); }
    void UnselectAll();
    void RefreshPanels();
    void SetBoosterButtonShown(bool shown);
    std::vector<BoosterControllerItem*> Controllers() const;

    std::vector<std::pair<BoosterId, Ref<BoosterControllerItem>>> _controllers;
    bool _enabled = false;
    Tween _restore;
    ButtonBindings _bindings;
};

}  // namespace jigsaw
