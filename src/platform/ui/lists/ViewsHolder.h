// One row view of a recycling list: its root object and the item it shows. Adapters derive from it to
// keep references to the row's parts (found once in CollectViews).
#pragma once

#include "platform/scene/RectTransform.h"
#include "platform/scene/Ref.h"

namespace jigsaw {

class ViewsHolder {
public:
    virtual ~ViewsHolder() = default;
    virtual void CollectViews() {}

    Ref<RectTransform> root;
    int ItemIndex = -1;
    int kind = 0;  // row kind; holders are reused only for rows of the same kind by default
};

}  // namespace jigsaw
