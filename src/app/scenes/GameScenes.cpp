/*
 * Ties each scene name to its builder function and keeps what passes between scenes: the assets
 * folder, the knob templates and one waiting play request. Register comes before KnobTemplates,
 * which builds its file paths from the stored folder.
 */
#include "app/scenes/GameScenes.h"

#include "menus/loading/LoadingHooks.h"
#include "board/OnFieldPuzzleTrackerController.h"
#include "core/GameConstants.h"
#include "platform/core/Log.h"
#include "platform/files/FileSystem.h"
#include "platform/image/ImageCodec.h"
#include "platform/scene/SceneManager.h"

namespace jigsaw {

void GameScenes::Register(const std::string& folder) {
    assetsFolder = folder;
    // A new game forgets where the replaced board's loose pieces lay.
    LoadingHooks::clearFieldTracker = [](const std::string& key) { OnFieldPuzzleTrackerController::Clear(key); };
    SceneManager::Get().RegisterScene(GameConstants::SplashSceneName, BuildSplashScene);
    SceneManager::Get().RegisterScene(GameConstants::MenuSceneName, BuildMainScene);
    SceneManager::Get().RegisterScene(GameConstants::GamePlaySceneName, BuildPuzzleScene);
}

const std::vector<TexturePtr>& GameScenes::KnobTemplates() {
    static std::vector<TexturePtr> templates;
    // Only a non-empty list counts as loaded, so a call that found nothing reads the files again
    // next time.
    if (!templates.empty()) return templates;
    for (int i = 0; i < 3; ++i) {
        const std::string path = GameScenes::assetsFolder + "/knobs/knob_" + std::to_string(i) + ".png";
        Bytes bytes;
        if (!FileSystem::ReadAll(path, bytes).IsOk()) {
            Log::Warning("GameScenes: knob template {} is missing", path);
            // A skipped file leaves no gap: without knob_0, knob_1 lands at index 0.
            continue;
        }
        ImageResult image = ImageCodec::DecodePng(bytes, 0);
        if (image.IsOk()) templates.push_back(image.texture);
        else Log::Warning("GameScenes: knob template {} does not decode: {}", path, image.error);
    }
    return templates;
}

// A second request made before the menu takes the first replaces it.
void GameScenes::RequestPlay(PlayRequest request) { pendingPlay = std::move(request); }

}  // namespace jigsaw
