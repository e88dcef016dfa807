// Placeholder until the difficulty panel lands.
#include "menus/difficulty/GenerationNewOrUpdatePuzzle.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace jigsaw {

GenerationNewOrUpdatePuzzle& GenerationNewOrUpdatePuzzle::Build(Transform& parent) {
    GameObject& object = parent.GetGameObject().GetScene().CreateGameObject("GenerationNewOrUpdatePuzzle", &parent);
    return object.AddComponent<GenerationNewOrUpdatePuzzle>();
}

void GenerationNewOrUpdatePuzzle::LoadPanel() {}
void GenerationNewOrUpdatePuzzle::Back() {}
void GenerationNewOrUpdatePuzzle::ClosePanel() {}
bool GenerationNewOrUpdatePuzzle::IsShown() const { return false; }

}  // namespace jigsaw
