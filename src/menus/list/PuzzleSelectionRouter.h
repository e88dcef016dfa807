// Where a tap on a tile of any picture list leads: it stores the selection (the picture, and the
// category or collection a list of them was tapped in), then opens the unlock screen, the
// continue-or-restart popup, the difficulty panel or a detail list. The screens are found in the
// scene once and kept as weak references.
#pragma once

#include "content/catalogue/PuzzleModel.h"
#include "core/MenuListType.h"
#include "menus/list/PuzzleRoute.h"
#include "platform/scene/Ref.h"

namespace jigsaw {

class PuzzleGameStateController;
class Scene;
class UnlockCollectionScreen;
class UnlockPuzzleScreen;

class PuzzleSelectionRouter {
public:
    // The catalogue's own entry (puzzle, category or collection) of that name, or none (logged).
    static PuzzleModel::ModelPtr FindEntry(const TextureModel& entry);

    // Stores the selection and opens the next step; returns where the tap led.
    PuzzleRoute OnPuzzleSelected(const PuzzleModel::ModelPtr& entry, MenuListType mode, const Scene& scene);
    PuzzleGameStateController* StateController(const Scene& scene);

private:
    PuzzleRoute Open(PuzzleRoute route, const PuzzleModel::ModelPtr& entry, const Scene& scene);

    Ref<UnlockPuzzleScreen> _unlockPuzzleScreen;
    Ref<UnlockCollectionScreen> _unlockCollectionScreen;
    Ref<PuzzleGameStateController> _puzzleGameStateController;
};

}  // namespace jigsaw
