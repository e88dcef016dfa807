/*
 * Turns changes to an element into rebuild marks on its rectangle; an object without a
 * RectTransform is left alone.
 */
#include "platform/ui/layout/LayoutElement.h"

#include "platform/scene/RectTransform.h"
#include "platform/ui/layout/LayoutRebuilder.h"

namespace jigsaw {

void LayoutElement::SetIgnoreLayout(bool on) {
    _ignoreLayout = on;
    MarkDirty();
}

void LayoutElement::MarkDirty() {
    if (auto* rt = dynamic_cast<RectTransform*>(&GetTransform())) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

}  // namespace jigsaw
