// What the menu's picture pipeline needs around it in a test: a headless engine, the real store in a
// temporary data folder, the picture cache in the persistent scene pointed at a local test server that
// can hold one picture, and frames that deliver worker completions first. The loading and the menu
// flow fixtures build their menu scenes on it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "content/textures/PictureValidation.h"
#include "content/textures/TexturesController.h"
#include "platform/scene/Ref.h"
#include "support/HeadlessEngine.h"
#include "support/ScopedMainStore.h"
#include "support/TempFolder.h"
#include "support/TestHttpServer.h"

namespace jigsaw {
class PuzzleGenerator_Runtime;
class Scene;
}  // namespace jigsaw

namespace jigsaw::test {

class PicturePipelineFixture {
public:
    static constexpr const char* Picture = "pic.jpg";
    static constexpr int PictureSize = PictureValidation::MinSide;  // the smallest the cache accepts

    // The window size of the headless engine, in pixels.
    explicit PicturePipelineFixture(int windowWidth = 540, int windowHeight = 960);
    ~PicturePipelineFixture();

    // Puts the picture on the host (under puzzles/) or straight into the full-size memory cache.
    void HostPicture(const std::string& id = Picture);
    void PictureInMemory(const std::string& id = Picture);
    // Frames as the game runs them, worker completions delivered first.
    void Step(int frames = 1);
    // Frames (with a short real pause for the HTTP worker) until done() or maxFrames; true when done.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 2000);

    TexturesController& Textures() { return *textures; }

    testing::HeadlessEngine engine;
    TempFolder data;
    TempFolder host;
    std::unique_ptr<ScopedMainStore> store;
    TestHttpServer server;
    Ref<TexturesController> textures;

protected:
    // The picture cache, listing the one picture; after the event bus when the test has one.
    void AddTexturesController();
    // The menu's cutter, tagged for the pipeline, with small knob templates built in code.
    static PuzzleGenerator_Runtime& AddGenerator(Scene& scene);
};

}  // namespace jigsaw::test
