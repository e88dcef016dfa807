// Widens a text's box to its rendered text plus a margin each side, once, on its first frame (narrow
// texts, up to 50 units, keep their box).
#pragma once

#include "platform/scene/Ref.h"
#include "platform/scene/Component.h"

namespace jigsaw {

class RectTransform;
class Text;

class DynamicSizeTextFitter : public Component {
public:
    static constexpr float MinFittedWidth = 50.0f;

    Ref<Text> _text;
    Ref<RectTransform> _box;
    float _sideOffset = 20.0f;

protected:
    void Start() override;
};

}  // namespace jigsaw
