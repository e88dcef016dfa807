/*
 * Finds or adds the ReviewController on the given host and has the controller's askRatePrompt seam
 * show it. The lambda holds a Ref and tests it, so a prompt already gone is skipped.
 */
#include "app/bindings/RatePromptBinding.h"

#include "gameplay/controller/GameController.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "services/review/ReviewController.h"

namespace jigsaw {

void RatePromptBinding::Connect(GameController& controller, GameObject& host) {
    ReviewController* review = host.GetComponent<ReviewController>();
    if (review == nullptr) review = &host.AddComponent<ReviewController>();
    const Ref<ReviewController> prompt(review);
    controller.seams.askRatePrompt = [prompt] {
        if (prompt) prompt->ShowRateUs();
    };
}

}  // namespace jigsaw
