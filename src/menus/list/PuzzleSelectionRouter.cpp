/*
 * Turns a tap on a picture tile into a stored selection and an opened screen. OnPuzzleSelected
 * writes the selection to the preference store first, then asks RouteFor for a route based on the
 * entry, the kind of list and the saved difficulty, and hands it to Open, which shows the matching
 * screen. The screen references are filled on first use through FindExact and shared by later
 * taps. When a screen is missing, Open logs a warning and still returns the route.
 */
#include "menus/list/PuzzleSelectionRouter.h"

#include <typeinfo>

#include "content/special/SpecialPieceController.h"
#include "content/store/Constants.h"
#include "content/store/UserDataStorage.h"
#include "economy/coins/UnlockCollectionScreen.h"
#include "economy/coins/UnlockPuzzleScreen.h"
#include "menus/popup/PuzzleGameStateController.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "platform/store/PreferenceStore.h"

namespace jigsaw {

namespace {

PreferenceStore& Store() { return PreferenceStore::Main(); }

// The exact type: the collection screen is an unlock puzzle screen too.
template <class T>
T* FindExact(const Scene& scene, Ref<T>& cache) {
    // The dynamic type is compared, so an object of a class derived from T is passed over. A
    // failed search leaves the cache empty, and the next call searches the scene again.
    if (!cache) cache = scene.FindObjectOfTypeWhere<T>([](const T& c) { return typeid(c) == typeid(T); });
    return cache.Get();
}

void StoreCollection(const TextureModel& entry) {
    Store().SetString(Constants::SELECTED_COLLECTION, entry.Name);
    Store().SetString(Constants::SELECTED_COLLECTION_TITLE, entry.Title);
}

}  // namespace

// Puzzles are tried first, then categories, then collections, so a puzzle wins when a group has
// the same name. The result is the catalogue's shared entry, not a copy of the argument.
PuzzleModel::ModelPtr PuzzleSelectionRouter::FindEntry(const TextureModel& entry) {
    PuzzleModel& model = PuzzleModel::GetInstance();
    if (PuzzleModel::ModelPtr found = model.FindByName(entry.Name)) return found;
    for (const PuzzleModel::ModelList* list : {&model.dataCategories, &model.dataCollections}) {
        for (const PuzzleModel::ModelPtr& m : *list)
            if (m->Name == entry.Name) return m;
    }
    Log::Warning("PuzzleSelectionRouter: {} is not in the catalogue", entry.Name);
    return nullptr;
}

PuzzleGameStateController* PuzzleSelectionRouter::StateController(const Scene& scene) {
    return FindExact(scene, _puzzleGameStateController);
}

PuzzleRoute PuzzleSelectionRouter::OnPuzzleSelected(const PuzzleModel::ModelPtr& entry, MenuListType mode,
                                                    const Scene& scene) {
    if (!entry) return PuzzleRoute::None;
    Store().SetString(Constants::SELECTED_SPRITE, entry->Name);
    SpecialPieceController::SaveSelected(*entry);
    if (mode == MenuListType::Categories) {
        Store().SetString(Constants::SELECTED_CATEGORY, entry->Name);
        Store().SetString(Constants::SELECTED_CATEGORY_TITLE, entry->Title);
    } else if (mode == MenuListType::Collections) {
        StoreCollection(*entry);
    }
    const bool mixedIn = UserDataStorage::IsCollectionsAddOnMainList();
    // On the main list a collection can sit among the pictures; its name and title are stored here
    // because the mode checks above cover only the two group lists.
    if (mixedIn && mode == MenuListType::All && entry->Type == TextureType::Collection) StoreCollection(*entry);
    // The key is the entry's name followed by the suffix; 0 means that nothing was saved under it.
    const int d = Store().GetInt(entry->Name + std::string(Constants::ADD_CURRENT_DIFF), 0);
    PuzzleRoute route = RouteFor(*entry, mode, d, mixedIn);
    // Without the popup a game in progress still gets the difficulty panel's path.
    if (route == PuzzleRoute::ResumeOrRestart && StateController(scene) == nullptr) route = RouteFor(*entry, mode, 0, mixedIn);
    return Open(route, entry, scene);
}

// The unlock routes come first because they need no PuzzleGameStateController; they work even in a
// scene without one.
PuzzleRoute PuzzleSelectionRouter::Open(PuzzleRoute route, const PuzzleModel::ModelPtr& entry, const Scene& scene) {
    if (route == PuzzleRoute::UnlockPuzzle) {
        if (UnlockPuzzleScreen* screen = FindExact(scene, _unlockPuzzleScreen)) screen->Show(entry);
        else Log::Warning("PuzzleSelectionRouter: no unlock puzzle screen for {}", entry->Name);
        return route;
    }
    if (route == PuzzleRoute::UnlockCollection) {
        if (UnlockCollectionScreen* screen = FindExact(scene, _unlockCollectionScreen)) screen->Show(entry);
        else Log::Warning("PuzzleSelectionRouter: no unlock collection screen for {}", entry->Name);
        return route;
    }
    PuzzleGameStateController* controller = StateController(scene);
    if (controller == nullptr) {
        Log::Warning("PuzzleSelectionRouter: no PuzzleGameStateController for {}", entry->Name);
        return route;
    }
    switch (route) {
        case PuzzleRoute::ResumeOrRestart: controller->ShowPanel(); break;
        case PuzzleRoute::NewGame: controller->ShowPanelNewGame(); break;
        case PuzzleRoute::CategoryDetails: controller->ShowCategoryDetailsPanel(); break;
        case PuzzleRoute::CollectionDetails: controller->ShowCollectionDetailsPanel(); break;
        default: break;
    }
    return route;
}

}  // namespace jigsaw
