// Per-frame pumps of the platform services (network polling, file completions, store flush), run by
// the engine at the start and at the end of every frame on the main thread.
#pragma once

#include <functional>

namespace jigsaw {

class FrameHooks {
public:
    using Hook = std::function<void()>;
    enum class Stage { BeginFrame, EndFrame };

    // Returns an id for Remove; hooks run in the order they were added.
    static int Add(Stage stage, Hook hook);
    static void Remove(int id);
    static void Run(Stage stage);
    static void Clear();
};

}  // namespace jigsaw
