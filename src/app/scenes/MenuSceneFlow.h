// What the menu does on arrival, once the catalogue is known: a play request from the command line
// goes straight to the loading pipeline (skipping the menus); otherwise the tab the player left is
// reopened (a restart is routed by the continue popup). A configuration pass while
// the menu is up shows the tabs and the coin badge of the features it switched on.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tasks/Task.h"

namespace jigsaw {

class LoadingImageController;
class ShopButton;
class TabGroup;

class MenuSceneFlow : public Component {
public:
    static constexpr int CatalogueWaitFrames = 600;

    Ref<LoadingImageController> loading;
    Ref<TabGroup> tabGroup;
    Ref<ShopButton> shopButton;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    Task<> Run();
    void PlayPending();
    // The launch's second configuration pass may switch features on while the menu is up.
    void OnRemoteConfigInitialized();
};

}  // namespace jigsaw
