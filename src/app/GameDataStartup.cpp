/*
 * Points the built-in resources and the picture host at the given settings, then creates the two
 * long-lived controllers. Remote services start last, when both controllers exist.
 */
#include "app/GameDataStartup.h"

#include "content/catalogue/RemoteTexturesConfigs.h"
#include "content/config/AppController.h"
#include "content/config/BuiltInResources.h"
#include "content/remote/RemoteServicesController.h"
#include "content/textures/TexturesController.h"
#include "platform/scene/SceneManager.h"

namespace jigsaw {

void GameDataStartup::Start(const GameDataSettings& settings) {
    BuiltInResources::SetAssetsFolder(settings.assetsFolder);
    BuiltInResources::SetJsonFolder(settings.jsonFolder);
    BuiltInResources::SetCatalogueFolder(settings.hostCatalogueFolder);
    // An empty URL leaves the current base URL as it is.
    if (!settings.hostBaseUrl.empty()) RemoteTexturesHeader::SetDefaultBaseUrl(settings.hostBaseUrl);

    Scene& persistent = SceneManager::Get().PersistentScene();
    // The instance checks let Start run again without adding a second controller.
    if (AppController::Instance() == nullptr) persistent.CreateGameObject("AppController").AddComponent<AppController>();
    if (TexturesController::Instance() == nullptr)
        persistent.CreateGameObject("TexturesController").AddComponent<TexturesController>();

    RemoteServicesController::InitializeRemoteServices();
}

}  // namespace jigsaw
