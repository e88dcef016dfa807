#include "app/mypictures/PictureDropImporter.h"

#include <algorithm>

#include "content/mypictures/MyPicturesLibrary.h"
#include "content/textures/TexturesController.h"
#include "gameplay/screens/MessageScreen.h"
#include "platform/core/Log.h"
#include "platform/i18n/Localization.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/text/LocalizedText.h"

namespace jigsaw {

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
    if (!Input::DroppedFiles().empty()) Import(Input::DroppedFiles());
}

void PictureDropImporter::Import(const std::vector<std::string>& paths) {
    const std::vector<PictureImportResult> results = PictureImport::ImportAll(paths, MyPicturesLibrary::Shared());
    if (results.empty()) {
        Log::Warning("My pictures: nothing to add from the {} dropped item(s)", paths.size());
        return;
    }
    const bool added = std::any_of(results.begin(), results.end(), [](const PictureImportResult& r) { return r.IsAdded(); });
    if (added) {
        if (TexturesController* textures = TexturesController::Instance()) textures->PublishOwnPictures();
        else Log::Warning("My pictures: no picture cache; the new pictures show from the next start");
    }
    if (!Localization::IsTableLoaded(LocalizedText::kGeneralTable))
        Localization::LoadTableAsync(LocalizedText::kGeneralTable, {});
    MessageScreen* screen = SceneManager::Get().ActiveScene().FindObjectOfType<MessageScreen>(true);
    if (screen == nullptr) {
        Log::Warning("My pictures: the scene has no message popup to tell the player");
        return;
    }
    screen->Show(Message(results));
}

}  // namespace jigsaw
