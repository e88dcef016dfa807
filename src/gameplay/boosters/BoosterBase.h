// What every booster part on the game screen shares: it finds the scene's game controller when it is
// created, and holds its listeners only while enabled (taken off first, so a re-enable never doubles
// them).
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace jigsaw {

class EventDispatchController;
class GameController;

class BoosterBase : public Component {
protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    virtual void Initialize() {}
    virtual void AddListener() {}
    virtual void RemoveListener() {}

    GameController* Game() const { return _gameController.Get(); }
    // The bus, or null once it is gone (listeners are then simply not removed).
    static EventDispatchController* Bus();

private:
    Ref<GameController> _gameController;
};

}  // namespace jigsaw
