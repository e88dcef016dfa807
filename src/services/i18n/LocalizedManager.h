// services/i18n/ is the game's side of the translated strings. LocalizedManager loads the general
// string table at start-up and again after every change of language, keeps the two special-piece
// messages, and raises OnLoadStrings once the strings of the new language are in, so the lists can
// redraw their titles. Names of categories and collections are looked up by the catalogue title.
// Screen labels bind themselves (platform/ui/text/LocalizedText); this is for texts built in code.
#pragma once

#include <string>
#include <string_view>

#include "platform/scene/Event.h"
#include "platform/scene/MonoSingleton.h"
#include "platform/tasks/Task.h"
#include "platform/tasks/TaskHandle.h"

namespace jigsaw {

class LocalizedManager : public MonoSingleton<LocalizedManager> {
public:
    static inline const std::string stringTableGeneralName = "StringTable";
    static inline const std::string stringTableCategoriesName = "Categories";
    static inline const std::string stringTableCollectionsName = "Collections";

    // "" until the general table has loaded once.
    static inline std::string msgFindPiece;
    static inline std::string msgPieceNotFound;

    // Raised after every load of the strings, successful or not, with the messages already updated.
    static inline Event<> OnLoadStrings;

    // Creates the manager (once, surviving scene loads) and starts loading the strings.
    static LocalizedManager& Init();

    // The entry in the current language; the key itself (logged once) when it is missing, so a gap
    // shows as its key and never as an empty label.
    static std::string GetLocalizedString(std::string_view entryName);
    static std::string GetCategoryName(std::string_view entryName);
    static std::string GetCollectionName(std::string_view entryName);

    // Loads completed so far, successful or not (tests and logs).
    int LoadsCompleted() const { return _loadsCompleted; }

    // Tests: forget the cached messages and every handler of OnLoadStrings.
    static void ResetForTests();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Task<> LoadStrings();
    void RestartLoad();

    TaskHandle _loading;
    int _languageListener = 0;
    int _loadsCompleted = 0;
};

}  // namespace jigsaw
