/*
 * Fills unset references from its own object, then sizes the box once: a text 120 wide with offset
 * 20 gives 160, height unchanged.
 */
#include "menus/shell/DynamicSizeTextFitter.h"

#include "platform/scene/RectTransform.h"
#include "platform/ui/text/Text.h"

namespace jigsaw {

void DynamicSizeTextFitter::Start() {
    if (!_text) _text = GetComponent<Text>();
    if (!_box) _box = dynamic_cast<RectTransform*>(&GetTransform());
    if (!_text || !_box) return;
    const float width = _text->RenderedWidth();
    if (width <= MinFittedWidth) return;
    _box->SetSizeDelta({width + 2 * _sideOffset, _box->SizeDelta().y});
}

}  // namespace jigsaw
