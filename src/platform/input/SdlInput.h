// Turns SDL events into the frame's Input state: mouse (window coordinates scaled to render
// pixels, y flipped to a bottom-left origin), touches (SDL gives them normalised to the window),
// keys, the wheel and window close.
#pragma once

union SDL_Event;

namespace jigsaw {

// Window size in SDL window coordinates and the render target size in pixels (they differ on
// high-density screens).
struct InputViewport {
    int windowWidth = 1;
    int windowHeight = 1;
    int pixelWidth = 1;
    int pixelHeight = 1;
};

class SdlInput {
public:
    // Feeds one event into Input; events that are not input are ignored.
    static void Handle(const SDL_Event& event, const InputViewport& viewport);
};

}  // namespace jigsaw
