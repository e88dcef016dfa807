/*
 * Reads from the catalogue what a list of the given kind shows, with a detail list's name and
 * title coming from the preference store. The main list takes the longest path: the day's names
 * are picked, their pictures are split off, and a random collection may join them. Some cases
 * append instead of assigning, so out should be fresh for each call.
 */
#include "menus/list/PuzzleListFill.h"

#include <algorithm>

#include "content/store/Constants.h"
#include "content/store/UserDataStorage.h"
#include "content/textures/TexturesController.h"
#include "menus/list/FeaturedSection.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/store/PreferenceStore.h"
#include "services/analytics/MonitoringActions.h"

namespace jigsaw {

namespace {

PreferenceStore& Store() { return PreferenceStore::Main(); }

// Without a TexturesController instance the featured section counts as enabled.
std::vector<std::string> DailyFeatured(const PuzzleModel::ModelList& all) {
    const TexturesController* textures = TexturesController::Instance();
    const bool enabled = textures == nullptr || textures->IsFeaturedSectionEnabled;
    return FeaturedSection::GetDailyFeaturedTextures(all, enabled, FeaturedSection::Today());
}

void FillMain(PuzzleModel& model, PuzzleListFill& out) {
    PuzzleListContent& content = out.content;
    // One snapshot serves both the pick and the split, so a name picked now is found again in the
    // same entries.
    const PuzzleModel::ModelList all = model.GetDataForShowAll();
    content.standard = PuzzleListRows::SplitFeatured(all, DailyFeatured(all), content.featured);
    const PuzzleModel::ModelList& collections = model.GetCollectionsData();
    if (UserDataStorage::IsCollectionsAddOnMainList() && !collections.empty()) {
        // The emptiness test above has to come first, since an empty list has no index to draw.
        out.featureCollection = collections[static_cast<std::size_t>(Random::Range(0, static_cast<int>(collections.size())))];
        // The collection goes second, or first when no picture is featured: 0, 1 or 2 pictures
        // give place 0, 1 or 1, so pictures A and B become A, collection, B.
        const std::size_t at = std::min<std::size_t>(1, content.featured.size());
        content.featured.insert(content.featured.begin() + static_cast<std::ptrdiff_t>(at), out.featureCollection);
    }
    // This follows the insertion, so the flag goes to whatever entry ends up in front. It is set
    // through the pointer, on the catalogue entry itself.
    if (!content.featured.empty() && content.featured.front()) content.featured.front()->IsDaily = true;
    if (content.standard.empty()) MonitoringActions::ActionHomeTabEmptyPage();
    out.allCollections = collections;
}

}  // namespace

bool PuzzleListFill::Fill(MenuListType type, bool firstBuild, PuzzleModel& model, PuzzleListFill& out) {
    PuzzleListContent& content = out.content;
    switch (type) {
        case MenuListType::All:
            if (firstBuild) FillMain(model, out);
            return true;
        case MenuListType::My:
            // Finished pictures (100) stay in this list too; only those at 0 are left out.
            for (const PuzzleModel::ModelPtr& m : model.GetData())
                if (m->Progress > 0) content.standard.push_back(m);
            if (content.standard.empty()) MonitoringActions::ActionMyTabEmptyPage();
            return true;
        case MenuListType::Categories:
            // Leaving before the read also keeps a refresh from reporting the tab as empty.
            if (!firstBuild) return true;
            content.categories = model.GetCategoriesData();
            if (content.categories.empty()) MonitoringActions::ActionCategoriesTabEmptyPage();
            return true;
        case MenuListType::CategoriesDetail: {
            const std::string name = Store().GetString(Constants::SELECTED_CATEGORY, "");
            out.hasTitle = true;
            out.title = Store().GetString(Constants::SELECTED_CATEGORY_TITLE, "");
            // The stored name alone chooses the pictures and the title is only for display.
            // ALL_PUZZLES_NAME is compared first because it stands for the whole list and not for
            // one category.
            content.standard = name == PuzzleModel::ALL_PUZZLES_NAME ? model.GetDataForShowAll()
                                                                     : model.GetDataByCategoryName(name);
            return true;
        }
        case MenuListType::Collections:
            content.collections = model.GetCollectionsData();
            if (content.collections.empty()) MonitoringActions::ActionCollectionTabEmptyPage();
            return true;
        case MenuListType::CollectionsDetail:
            // The pictures below are looked up by this same name, so the list and its offer belong
            // to one collection.
            out.offerCollection = Store().GetString(Constants::SELECTED_COLLECTION, "");
            out.hasTitle = out.collectionTitle = out.hasOffer = true;
            out.title = Store().GetString(Constants::SELECTED_COLLECTION_TITLE, "");
            content.standard = model.GetDataByCollectionName(out.offerCollection);
            return true;
    }
    // Each enum value returns inside the switch, so only a number cast from elsewhere gets here.
    Log::Error("PuzzleListFill: list type {} is out of range", static_cast<int>(type));
    return false;
}

}  // namespace jigsaw
