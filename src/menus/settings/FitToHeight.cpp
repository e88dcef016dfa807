#include "menus/settings/FitToHeight.h"

#include <algorithm>

#include "platform/scene/RectOf.h"
#include "platform/scene/RectTransform.h"

namespace jigsaw {

void FitToHeight::Fit() {
    if (_contentHeight <= 0) return;
    // Stretched over the parent, so the own rectangle is the room there is (scale does not change it).
    const float available = RectOf(*this).GetRect().Size().y;
    const float scale = available > 0 ? std::min(1.0f, available / _contentHeight) : 1.0f;
    if (scale == _scale) return;
    _scale = scale;
    GetTransform().SetLocalScale({scale, scale, 1});
}

}  // namespace jigsaw
