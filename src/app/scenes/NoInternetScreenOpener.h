// Opens a scene's no-connection popup whenever the picture cache asks for it; "try again" checks the
// connection once more (and so opens the popup again while it is still down).
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace jigsaw {

class NoInternetConnectionScreen;

class NoInternetScreenOpener : public Component {
public:
    Ref<NoInternetConnectionScreen> screen;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnNoInternetScreenRequested();
};

}  // namespace jigsaw
