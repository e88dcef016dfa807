/*
 * Gives a booster part its game controller before Initialize runs, preferring one on the same
 * object over a scene search, and ties its listeners to the enabled state through hooks that
 * subclasses override.
 */
#include "gameplay/boosters/BoosterBase.h"

#include "core/EventDispatchController.h"
#include "gameplay/controller/GameController.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace jigsaw {

void BoosterBase::Awake() {
    GameController* game = GetComponent<GameController>();
    if (game == nullptr) game = GetGameObject().GetScene().FindObjectOfType<GameController>(true);
    _gameController = game;
    Initialize();
}

void BoosterBase::OnEnable() {
    RemoveListener();
    AddListener();
}

void BoosterBase::OnDisable() { RemoveListener(); }

EventDispatchController* BoosterBase::Bus() { return EventDispatchController::Instance(); }

}  // namespace jigsaw
