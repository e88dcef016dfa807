// Development panels, opened only when the game runs with --dev: the remote configuration debugger
// and the picture-cache gallery. Each opens on its own canvas over the current scene and closes
// itself (its close button destroys the whole panel).
#pragma once

#include <string>
#include <string_view>

#include "platform/scene/RectTransform.h"

namespace jigsaw {

class Button;
class ImageLoader;
class RemoteConfigDebugger;
class Scene;
class Text;

struct DevPanels {
    static constexpr int SortingOrder = 5000;  // over every game canvas

    static bool IsEnabled();
    static RemoteConfigDebugger& OpenRemoteConfigDebugger(Scene& scene);
    static ImageLoader& OpenImageLoader(Scene& scene);
    // Adds the two opening buttons ("DevRemoteConfigButton", "DevImageLoaderButton") under parent when
    // --dev is set; nothing otherwise.
    static void AddDevButtons(Transform& parent);

    // The frame both panels share: a canvas named rootName with a dimmer, a card with a title, a
    // close button (rootName + "CloseButton") and an info line. Content goes into Body().
    struct Frame {
        RectTransform* root = nullptr;
        RectTransform* card = nullptr;
        Text* info = nullptr;
        // Area under the header, stretched over the rest of the card.
        RectTransform* body = nullptr;
    };
    static Frame BuildFrame(Scene& scene, const std::string& rootName, std::string_view title);
    // Sets the text at fontSize, shrunk where needed so it fits on one line of that width.
    static void SetFittingText(Text& text, std::string_view value, float fontSize, float width);
    // A text button in the header row, at slot (0 = leftmost).
    static Button& HeaderButton(const Frame& frame, std::string name, std::string_view label, int slot);
};

}  // namespace jigsaw
