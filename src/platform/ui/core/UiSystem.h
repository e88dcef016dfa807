// The toolkit's frame steps. At the start of a frame (a FrameHooks BeginFrame hook, after input is
// gathered): refresh the screen view, place root canvases, rebuild dirty layouts, process pointer
// events. Before drawing (called by each canvas): place canvases and rebuild dirty layouts again, so
// changes made in Update and LateUpdate show in the same frame.
#pragma once

namespace jigsaw {

class UiSystem {
public:
    // Idempotent; the first canvas installs it.
    static void Install();
    // Removes the hook and forgets the event state (between tests).
    static void Shutdown();
    static bool IsInstalled();

    static void BeginFrame();
    static void PrepareDraw();
};

}  // namespace jigsaw
