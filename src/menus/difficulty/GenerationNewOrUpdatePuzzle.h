// The difficulty panel: the chosen picture, six sizes from 4 x 4 to 14 x 14 with their rewards, the
// rotation switch and the play button.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"

namespace jigsaw {

class Transform;

class GenerationNewOrUpdatePuzzle : public Component {
public:
    // Builds the panel stretched over parent, hidden.
    static GenerationNewOrUpdatePuzzle& Build(Transform& parent);

    // Raised whenever the panel is hidden.
    static inline Event<> OnGenerationPanelClosed;

    void LoadPanel();
    void Back();
    void ClosePanel();
    bool IsShown() const;
};

}  // namespace jigsaw
