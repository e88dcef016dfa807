/*
 * Watches for files dropped on the window, imports them into the player's library and reports the
 * result in the scene's message popup. Update hands a frame's files to Import, which collects the
 * text in _untold. If new pictures call for a menu rebuild, the text waits there until the next
 * Update; otherwise Tell shows it at once.
 */
#include "app/mypictures/PictureDropImporter.h"

#include <algorithm>

#include "content/mypictures/MyPicturesLibrary.h"
#include "content/textures/TexturesController.h"
#include "core/GameConstants.h"
#include "gameplay/screens/MessageScreen.h"
#include "menus/difficulty/GenerationNewOrUpdatePuzzle.h"
#include "platform/core/Log.h"
#include "platform/i18n/Localization.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/text/LocalizedText.h"

namespace jigsaw {

// Lives in the persistent scene because the pending text and the _menuReloading flag must survive
// the menu being loaded again.
PictureDropImporter& PictureDropImporter::Install() {
    if (PictureDropImporter* existing = FindObjectOfType<PictureDropImporter>(true)) return *existing;
    GameObject& host = SceneManager::Get().PersistentScene().CreateGameObject("PictureDropImporter");
    return host.AddComponent<PictureDropImporter>();
}

std::string PictureDropImporter::Message(const std::vector<PictureImportResult>& results) {
    std::string message;
    for (const PictureImportResult& r : results) {
        if (!message.empty()) message += "\n";
        message += LocalizedText::Lookup(LocalizedText::kGeneralTable, std::string(r.MessageKey()), {r.name});
    }
    return message;
}

void PictureDropImporter::Update() {
    if (_menuReloading) {
        // The menu was built again at the end of the last frame.
        _menuReloading = false;
        // Told before new drops are read, so the earlier result is not held back by another
        // import.
        Tell();
    }
    if (!Input::DroppedFiles().empty()) Import(Input::DroppedFiles());
}

void PictureDropImporter::Import(const std::vector<std::string>& paths) {
    const std::vector<PictureImportResult> results = PictureImport::ImportAll(paths, MyPicturesLibrary::Shared());
    if (results.empty()) {
        Log::Warning("My pictures: nothing to add from the {} dropped item(s)", paths.size());
        return;
    }
    if (!Localization::IsTableLoaded(LocalizedText::kGeneralTable))
        Localization::LoadTableAsync(LocalizedText::kGeneralTable, {});
    // Added to, not replaced: Import may be called again before the earlier text was shown, and
    // both results should reach the player.
    if (!_untold.empty()) _untold += "\n";
    _untold += Message(results);
    // When every file was refused the catalogue has not changed, so neither publishing nor a menu
    // rebuild is needed.
    const bool added = std::any_of(results.begin(), results.end(), [](const PictureImportResult& r) { return r.IsAdded(); });
    if (added) {
        if (TexturesController* textures = TexturesController::Instance()) textures->PublishOwnPictures();
        else Log::Warning("My pictures: no picture cache; the new pictures show from the next start");
    }
    // The menu's lists are built once; building the menu again lists the new pictures. Not while a
    // picture is being chosen or loaded, which would be lost.
    Scene& scene = SceneManager::Get().ActiveScene();
    const GenerationNewOrUpdatePuzzle* choosing = scene.FindObjectOfType<GenerationNewOrUpdatePuzzle>();
    // LoadScene stands last so that it runs only when the other conditions hold. If it returns
    // false, control falls through to Tell in the present scene. After a successful request Tell
    // must wait, since a popup opened now would go away with the old menu.
    if (added && scene.Name() == GameConstants::MenuSceneName && (choosing == nullptr || !choosing->IsShown()) &&
        SceneManager::Get().LoadScene(GameConstants::MenuSceneName)) {
        _menuReloading = true;
        return;
    }
    Tell();
}

// Clears the text on both paths, so a scene without a popup loses the message after a log line
// instead of showing it later out of place.
void PictureDropImporter::Tell() {
    if (_untold.empty()) return;
    MessageScreen* screen = SceneManager::Get().ActiveScene().FindObjectOfType<MessageScreen>(true);
    if (screen == nullptr) {
        Log::Warning("My pictures: the scene has no message popup to tell the player");
        _untold.clear();
        return;
    }
    screen->Show(_untold);
    _untold.clear();
}

}  // namespace jigsaw
