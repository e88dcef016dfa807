// A picture host on the local test server (a temp folder of small JPEGs under preview/ and
// puzzles/), a fresh data folder and store, and a TexturesController in the persistent scene
// pointed at the host. Frames run the way the engine runs them, on the simulated clock.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/textures/PictureValidation.h"
#include "content/textures/TexturesController.h"
#include "platform/core/Time.h"
#include "support/ScopedMainStore.h"
#include "support/TempFolder.h"
#include "support/TestHttpServer.h"

namespace jigsaw::test {

class PictureHostFixture {
public:
    PictureHostFixture();
    ~PictureHostFixture();

    // Writes the smallest picture the cache accepts (a JPEG, shade picks the colour) to
    // <host>/<folder>/<id>; returns its bytes.
    std::string AddPicture(const std::string& folder, const std::string& id, int shade = 100);
    static std::string JpegBytes(int shade, int size = PictureValidation::MinSide);
    // Points the controller at baseUrl (default: the test server) with these picture ids.
    void UseHost(const std::string& baseUrl = {}, const std::vector<std::string>& ids = {});
    // One frame: clock, completions, HTTP polls, scene Update, end of frame.
    void Frame();
    // Frames until done() or the time-out (real seconds); true when done.
    bool RunUntil(const std::function<bool()>& done, double timeoutSeconds = 10.0);
    // Frames for this much simulated time.
    void RunFor(double seconds);

    TexturesController& Textures() { return *_textures; }
    TestHttpServer server;
    TempFolder host;
    TempFolder data;
    std::shared_ptr<SimulatedClock> clock = std::make_shared<SimulatedClock>();

private:
    std::unique_ptr<ScopedMainStore> _store;
    TexturesController* _textures = nullptr;
};

}  // namespace jigsaw::test
