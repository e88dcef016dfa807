// A headless engine with a menu scene holding the loading controller (button, loading circle, swapped
// groups) and a generator tagged for it with small knob templates built in code; the picture cache in the
// persistent scene pointed at the local test server; the real store in a temporary folder; and a stub
// "PuzzleScene" that records what it was handed.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "menus/loading/LoadingImageController.h"
#include "board/PuzzleGenerator_Runtime.h"
#include "board/PuzzleGrid.h"
#include "content/textures/TexturesController.h"
#include "platform/scene/Ref.h"
#include "support/HeadlessEngine.h"
#include "support/ScopedMainStore.h"
#include "support/TempFolder.h"
#include "support/TestHttpServer.h"

namespace jigsaw::test {

class LoadingFixture {
public:
    static constexpr const char* Picture = "pic.jpg";
    static constexpr int PictureSize = 64;

    explicit LoadingFixture(bool withGenerator = true);
    ~LoadingFixture();

    // Puts the picture on the host (under puzzles/) or straight into the full-size memory cache.
    void HostPicture(const std::string& id = Picture);
    void PictureInMemory(const std::string& id = Picture);
    // Frames (with a short real pause for the HTTP worker) until done() or maxFrames; true when done.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 2000);
    // Frames as the game runs them, worker completions delivered first.
    void Step(int frames = 1);

    bool IsGameSceneLoaded() const { return gameSceneBuilds > 0; }

    LoadingImageController& Controller() { return *controller; }
    PuzzleGenerator_Runtime& Generator() { return *generator; }
    TexturesController& Textures() { return *textures; }

    testing::HeadlessEngine engine;
    TempFolder data;
    TempFolder host;
    std::unique_ptr<ScopedMainStore> store;
    TestHttpServer server;
    Ref<LoadingImageController> controller;
    Ref<PuzzleGenerator_Runtime> generator;
    Ref<TexturesController> textures;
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
