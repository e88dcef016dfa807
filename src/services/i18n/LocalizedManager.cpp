#include "services/i18n/LocalizedManager.h"

#include <memory>
#include <optional>

#include "platform/core/Log.h"
#include "platform/i18n/Localization.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/tasks/Awaiters.h"
#include "platform/ui/text/LocalizedText.h"

namespace jigsaw {

namespace {
std::string Lookup(const std::string& table, std::string_view entryName) {
    // One lookup path for labels and code: a gap shows as its key and is logged once.
    return LocalizedText::Lookup(table, std::string(entryName), {});
}
}  // namespace

LocalizedManager& LocalizedManager::Init() {
    if (LocalizedManager* existing = Instance()) return *existing;
    GameObject& host = SceneManager::Get().PersistentScene().CreateGameObject("LocalizedManager");
    return host.AddComponent<LocalizedManager>();
}

void LocalizedManager::Awake() { InstanceOverride(); }

void LocalizedManager::OnEnable() {
    Ref<LocalizedManager> self(this);
    _languageListener = Localization::SubscribeLanguageChanged([self](const std::string&) {
        if (self) self->RestartLoad();
    });
    RestartLoad();
}

void LocalizedManager::OnDisable() {
    Localization::UnsubscribeLanguageChanged(_languageListener);
    _languageListener = 0;
    _loading.Stop();
}

// A load of the previous language is dropped rather than reported: its result no longer matters.
void LocalizedManager::RestartLoad() {
    _loading.Stop();
    _loading = StartTask(LoadStrings());
}

Task<> LocalizedManager::LoadStrings() {
    auto result = std::make_shared<std::optional<TableLoadResult>>();
    Localization::LoadTableAsync(stringTableGeneralName, [result](const TableLoadResult& r) { *result = r; });
    co_await Until([&result] { return result->has_value(); });
    const TableLoadResult& loaded = **result;
    // The messages go first, so whatever redraws on OnLoadStrings already sees the new language.
    if (loaded.ok) {
        msgFindPiece = GetLocalizedString("msg_special_piece_find");
        msgPieceNotFound = GetLocalizedString("msg_special_piece_not_found");
    } else {
        Log::Error("Could not load String Table\n{}", loaded.error);
    }
    ++_loadsCompleted;
    OnLoadStrings.Invoke();
}

std::string LocalizedManager::GetLocalizedString(std::string_view entryName) {
    return Lookup(stringTableGeneralName, entryName);
}

std::string LocalizedManager::GetCategoryName(std::string_view entryName) {
    return Lookup(stringTableCategoriesName, entryName);
}

std::string LocalizedManager::GetCollectionName(std::string_view entryName) {
    return Lookup(stringTableCollectionsName, entryName);
}

void LocalizedManager::ResetForTests() {
    msgFindPiece.clear();
    msgPieceNotFound.clear();
    OnLoadStrings.Clear();
}

}  // namespace jigsaw
