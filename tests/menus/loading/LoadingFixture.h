// The picture pipeline's surroundings (PicturePipelineFixture) with a menu scene holding the loading
// controller (button, loading circle, swapped groups) and a generator tagged for it, and a stub
// "PuzzleScene" that records what it was handed.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "menus/loading/LoadingImageController.h"
#include "board/PuzzleGenerator_Runtime.h"
#include "board/PuzzleGrid.h"
#include "menus/PicturePipelineFixture.h"
#include "platform/scene/Ref.h"

namespace jigsaw::test {

class LoadingFixture : public PicturePipelineFixture {
public:
    explicit LoadingFixture(bool withGenerator = true);

    bool IsGameSceneLoaded() const { return gameSceneBuilds > 0; }

    LoadingImageController& Controller() { return *controller; }
    PuzzleGenerator_Runtime& Generator() { return *generator; }

    Ref<LoadingImageController> controller;
    Ref<PuzzleGenerator_Runtime> generator;
    Ref<GameObject> shownWhileLoading;
    Ref<GameObject> hiddenWhileLoading;
    Ref<Transform> circle;
    Ref<Button> playButton;
    // What the stub game scene saw when it was built.
    int gameSceneBuilds = 0;
    PuzzleGrid handedGrid;
    TexturePtr handedPicture;
    int noConnectionScreens = 0;
};

}  // namespace jigsaw::test
