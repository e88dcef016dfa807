// The splash scene's timer: it leaves for the menu at the first apply pass of the remote configuration
// or after `delay` seconds, whichever comes first, and only once.
#pragma once

#include "platform/scene/Component.h"

namespace jigsaw {

class Splash : public Component {
public:
    static constexpr float DefaultDelay = 3.0f;

    float delay = DefaultDelay;
    bool isLoadMenu = false;
    bool startTimer = false;

    void LoadMenu();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    void OnRemoteConfigInitialized();
};

}  // namespace jigsaw
