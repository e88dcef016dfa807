#include "app/bindings/GameServices.h"

#include "app/GameDataStartup.h"
#include "app/startup/AppInitializer.h"
#include "content/store/LanguagePreference.h"
#include "platform/core/Log.h"
#include "platform/i18n/Localization.h"
#include "platform/engine/EngineSettings.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "services/audio/MusicController.h"
#include "services/audio/SoundFolder.h"

namespace jigsaw {

namespace {

// One controller that outlives the scenes, with the generated clips.
void StartAudio(const EngineSettings& settings) {
    GameObject& host = SceneManager::Get().PersistentScene().CreateGameObject("MusicController");
    MusicController& music = host.AddComponent<MusicController>();
    if (!SoundFolder::LoadInto(settings.AssetsDir() + "/audio", music)) Log::Warning("Audio: no clips loaded; the game plays silently");
}

}  // namespace

void GameServices::ApplyStartLanguage(std::string_view commandLine) {
    Localization::SetLanguage(LanguagePreference::StartLanguage(commandLine, Localization::LanguageFromEnvironment()));
}

void GameServices::Start(const EngineSettings& settings, bool withAudio) {
    ApplyStartLanguage(settings.lang);
    GameDataSettings data;
    data.assetsFolder = settings.AssetsDir();
    data.jsonFolder = settings.AssetsDir() + "/config";
    data.hostBaseUrl = settings.host;
    data.hostCatalogueFolder = settings.hostCatalogueDir;
    GameDataStartup::Start(data);
    if (withAudio) StartAudio(settings);
    // The start-up object counts the launch and starts analytics, the hooks and the ad scheduler, one a frame.
    AppInitializer::InitializeAsync();
}

}  // namespace jigsaw
