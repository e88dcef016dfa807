/*
 * Builds the main, category and collection lists lazily from the descriptors and answers queries
 * on them. Pictures pass through MergeInto, which makes one model per name, reads its stored
 * progress and indexes it; group queries then look their ids up in data and return those same
 * models. Each build returns at once when its list is not empty. Build the main list before the
 * categories and collections: their pictures are merged into data too, and a filled data skips the
 * seeding, first page and shuffle.
 */
#include "content/catalogue/PuzzleModel.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <utility>

#include <fmt/format.h>

#include "content/catalogue/TextureAvailabilityState.h"
#include "content/special/SpecialPieceController.h"
#include "content/store/Constants.h"
#include "content/store/TexturesStorage.h"
#include "content/store/UserDataStorage.h"
#include "core/EventDispatchController.h"
#include "platform/core/Random.h"
#include "platform/store/NumberText.h"
#include "platform/store/PreferenceStore.h"

namespace jigsaw {

namespace {

PreferenceStore& Store() { return PreferenceStore::Main(); }

// Title order for the category list: letters compare without regard to case, then as written.
std::string Folded(const std::string& text) {
    std::string folded = text;
    // The cast matters for bytes above 127, which may be negative as char and are not valid input
    // for tolower.
    for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folded;
}

bool TitleLess(const PuzzleModel::ModelPtr& a, const PuzzleModel::ModelPtr& b) {
    const std::string x = Folded(a->Title);
    const std::string y = Folded(b->Title);
    // Titles that differ only in case still get a fixed order: "Cats" comes before "cats".
    return x != y ? x < y : a->Title < b->Title;
}

void DispatchSpecialPieceStatesChanged() {
    // Without a controller there is nobody to tell, and the lists are built all the same.
    if (EventDispatchController* bus = EventDispatchController::Instance()) bus->DispatchOnUpdateSpecialPuzzlePieceIU();
}

}  // namespace

PuzzleModel& PuzzleModel::GetInstance() {
    static PuzzleModel instance;
    return instance;
}

PuzzleModel::PuzzleModel(std::shared_ptr<const CatalogueDescriptors> descriptors) {
    SetDescriptors(std::move(descriptors));
}

void PuzzleModel::SetDescriptors(std::shared_ptr<const CatalogueDescriptors> descriptors) {
    // Null becomes an empty set, so _descriptors can be dereferenced everywhere without a check.
    // Lists already built are not rebuilt, so set the descriptors before the first GetData.
    _descriptors = descriptors ? std::move(descriptors) : std::make_shared<const CatalogueDescriptors>();
}

const PuzzleModel::ModelList& PuzzleModel::GetData() {
    if (data.empty()) UpdatePuzzlesData();
    return data;
}

int PuzzleModel::TodaySeed() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, so 7 March 2024 gives 20240307.
    return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

void PuzzleModel::UpdatePuzzlesData() { UpdatePuzzlesData(TodaySeed()); }

void PuzzleModel::UpdatePuzzlesData(int dateSeed) {
    if (!data.empty()) return;

    // The remote seed shapes the order only on the day the catalogue was first built.
    int seed = dateSeed;
    // True on the first build ever and on later builds that same day; from the next day on the
    // stored date differs and dateSeed is used as it is.
    if (!Store().HasKey(START_SEED_KEY) || Store().GetInt(START_SEED_KEY) == dateSeed) {
        Store().SetInt(START_SEED_KEY, dateSeed);
        if (!UserDataStorage::FirstUserConfigRandomSeed.empty()) {
            std::int32_t parsed = 0;
            // A remote seed that is no number becomes 0 and does not fall back to the date.
            seed = NumberText::TryParseInt32(UserDataStorage::FirstUserConfigRandomSeed, parsed) ? parsed : 0;
        }
    }
    Random::InitState(seed);

    UpdatePuzzleInData(_descriptors->GetAllTextures(), false);
    // The stored start date equals seed on the first day when no differing remote seed replaced
    // the date: 20240307 matches 20240307. On the next day seed is 20240308 and the first page is
    // left out.
    if (Store().GetInt(START_SEED_KEY) == seed && UserDataStorage::IsFirstPageDataAvailable())
        UpdatePuzzleInData(_descriptors->GetAllFirstPageTextures(), true);

    // Each part is free of repeats, so the only repeats are the main list's own entries for the
    // first-page pictures: noted now, dropped once the first page is in front.
    std::vector<const TextureModel*> repeats;
    // This must run before the insert below: afterwards the name would lead to the first-page
    // model at the front, not to the main list's own entry.
    for (const ModelPtr& m : firstPageData)
        if (const ModelPtr listed = FindByName(m->Name); listed && listed != m) repeats.push_back(listed.get());
    // Sorted for the binary search below.
    std::sort(repeats.begin(), repeats.end());

    data.insert(data.begin(), firstPageData.begin(), firstPageData.end());
    const int n = static_cast<int>(data.size());
    const int first = static_cast<int>(firstPageData.size());
    // Each place from first on swaps with a random place at or after it, so the first-page
    // pictures keep theirs. With first 2 and n 5, places 2, 3 and 4 are drawn for.
    for (int i = first; i < n; ++i) std::swap(data[i], data[Random::Range(i, n)]);
    if (!repeats.empty()) {
        const auto repeated = [&](const ModelPtr& m) { return std::binary_search(repeats.begin(), repeats.end(), m.get()); };
        // The search starts after the first page, and the remaining pictures keep their shuffled
        // order.
        data.erase(std::remove_if(data.begin() + first, data.end(), repeated), data.end());
    }
    // The shuffle moved every entry (the index cannot tell when both ends stayed).
    _dataIndex.Rebuild(data);
}

void PuzzleModel::UpdatePuzzleInData(const CatalogueDescriptors::Textures& entries, bool isFirstPage) {
    if (isFirstPage) {
        PictureNameIndex index;
        // The first page has an index of its own for this one merge; the lasting _dataIndex
        // describes data alone.
        index.Rebuild(firstPageData);
        MergeInto(firstPageData, index, entries);
    } else {
        MergeInto(data, DataIndex(), entries);
    }
    DispatchSpecialPieceStatesChanged();
}

void PuzzleModel::MergeInto(ModelList& target, PictureNameIndex& index, const CatalogueDescriptors::Textures& entries) {
    const TexturesStorage storage;
    for (const RemotePuzzleTextureData& entry : entries) {
        // A name already listed keeps its model, with its title and state, so of several entries
        // for one picture the first merged decides.
        if (index.Find(target, entry.Id) != PictureNameIndex::npos) continue;
        const bool open = IsOpen(entry.Id, entry.AvailabilityState);
        auto model = std::make_shared<TextureModel>(entry.Id, entry.Title.empty() ? entry.Id : entry.Title,
                                                    entry.AvailabilityState, open,
                                                    entry.SpecialPuzzlePiece);
        ReadProgress(*model);
        // A started picture stays open for good.
        if (model->Progress > 0 && !open) {
            // The unlock goes to the storage that IsOpen asks as well as to the model, so the
            // picture is open again when the lists are next built.
            storage.UnlockTexture(entry.Id);
            model->Unlock();
        }
        target.push_back(std::move(model));
        // Append indexes the last entry, so it has to follow the push_back directly.
        index.Append(target);
    }
}

PictureNameIndex& PuzzleModel::DataIndex() const {
    // Const queries come through here too, which is why the index is mutable.
    if (!_dataIndex.Describes(data)) _dataIndex.Rebuild(data);
    return _dataIndex;
}

std::size_t PuzzleModel::PositionOf(std::string_view name) const {
    bool stale = false;
    const std::size_t at = DataIndex().Find(data, name, &stale);
    // Describes sees just the length and both ends. When the slot for this name points at another
    // entry, the middle has moved, so the index is rebuilt and asked once more.
    if (!stale) return at;
    _dataIndex.Rebuild(data);
    return _dataIndex.Find(data, name);
}

bool PuzzleModel::IsOpen(std::string_view id, int state) {
    // Either is enough: a stored unlock, or a state that counts as free.
    return TexturesStorage().IsTextureUnlocked(id) || IsFreeAvailabilityState(state);
}

void PuzzleModel::ReadProgress(TextureModel& model) {
    // The board key at the last difficulty played; the bare id when never played, which has no progress.
    const std::string boardKey = SpecialPieceController::PuzzleName(model);
    const bool played = boardKey != model.Name;
    // Called for new models and again by UpdatePuzzle, so a picture without stored progress is set
    // back to 0 explicitly.
    model.Progress = played ? Store().GetInt(boardKey + std::string(Constants::ADD_PROGRESS), 0) : 0;
    SpecialPieceController::UpdateState(model, boardKey);
}

void PuzzleModel::UpdateCategoriesData() {
    if (!dataCategories.empty()) return;
    for (const RemoteCategoryTextures& category : _descriptors->GetAllCategories()) {
        dataCategories.push_back(std::make_shared<TextureModel>(category.Id, category.CategoryName,
                                                                category.AvailabilityState,
                                                                IsOpen(category.Id, category.AvailabilityState),
                                                                TextureType::Category, false));
        // Group queries find pictures through data, so one that no other list names has to be
        // added here or its category would miss it. It goes to the end, after the shuffled part.
        MergeInto(data, DataIndex(), category.Textures);
    }
    if (!dataCategories.empty()) DispatchSpecialPieceStatesChanged();
    // Each category used to go in first, so equal titles keep the reverse of the document's order.
    std::reverse(dataCategories.begin(), dataCategories.end());
    // The stable sort preserves the reversed order among equal titles.
    std::stable_sort(dataCategories.begin(), dataCategories.end(), TitleLess);
    // The player's own pictures come first, right after every picture.
    if (const std::string_view own = _descriptors->OwnCategoryId(); !own.empty()) {
        const auto mine = std::find_if(dataCategories.begin(), dataCategories.end(), [own](const ModelPtr& m) { return m->Name == own; });
        // Moves the one entry to the front and keeps the order of the others: A, B, own, C becomes
        // own, A, B, C.
        if (mine != dataCategories.end()) std::rotate(dataCategories.begin(), mine, mine + 1);
    }
    // Added last so that sorting cannot move it, which leaves the player's own category second. It
    // goes in even when the descriptors list no category, so the next call finds the list filled
    // and returns.
    insertCategoryItem(0, std::make_shared<TextureModel>(std::string(ALL_PUZZLES_NAME), std::string(ALL_PUZZLES_TITLE),
                                                         0, true, TextureType::Category, false));
}

const PuzzleModel::ModelList& PuzzleModel::GetCategoriesData() {
    UpdateCategoriesData();
    return dataCategories;
}

void PuzzleModel::UpdateCollectionsData() {
    // With no collections in the descriptors the list stays empty, and each call looks again.
    if (!dataCollections.empty()) return;
    for (const RemoteCollectionTextures& collection : _descriptors->GetAllCollections()) {
        dataCollections.push_back(std::make_shared<TextureModel>(collection.Id, collection.CollectionName,
                                                                 collection.AvailabilityState,
                                                                 IsOpen(collection.Id, collection.AvailabilityState),
                                                                 TextureType::Collection, false));
        MergeInto(data, DataIndex(), collection.Textures);
    }
    if (!dataCollections.empty()) DispatchSpecialPieceStatesChanged();
    // The list shows the collections last to first (each used to be inserted at the front).
    std::reverse(dataCollections.begin(), dataCollections.end());
}

const PuzzleModel::ModelList& PuzzleModel::GetCollectionsData() {
    UpdateCollectionsData();
    return dataCollections;
}

PuzzleModel::ModelList PuzzleModel::InMainListOrder(const CatalogueDescriptors::Textures& entries) const {
    // Looked up by name and sorted by position: a group costs its own size, not the catalogue's.
    std::vector<std::size_t> positions;
    positions.reserve(entries.size());
    // Pictures not yet merged into data are skipped, so a group is complete only after its list
    // has been built.
    for (const RemotePuzzleTextureData& e : entries)
        if (const std::size_t at = PositionOf(e.Id); at != PictureNameIndex::npos) positions.push_back(at);
    // With 16000 pictures, up to 1000 positions are sorted and 1001 or more are marked. Both ways
    // give ascending positions without repeats.
    if (positions.size() > data.size() / 16) {
        // Most of the catalogue: marking beats sorting.
        std::vector<char> marked(data.size(), 0);
        for (const std::size_t at : positions) marked[at] = 1;
        positions.clear();
        for (std::size_t i = 0; i < marked.size(); ++i)
            if (marked[i]) positions.push_back(i);
    } else {
        std::sort(positions.begin(), positions.end());
        // unique drops neighbours only, so it relies on the sort before it.
        positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    }
    ModelList result;
    result.reserve(positions.size());
    for (const std::size_t at : positions) result.push_back(data[at]);
    return result;
}

// Covers the main descriptor's pictures; those named just by the first page, a category or a
// collection are left out.
PuzzleModel::ModelList PuzzleModel::GetDataForShowAll() const { return InMainListOrder(_descriptors->GetAllTextures()); }

PuzzleModel::ModelList PuzzleModel::GetDataByCategoryName(std::string_view id) const {
    return InMainListOrder(_descriptors->GetTexturesByCategory(id));
}

PuzzleModel::ModelList PuzzleModel::GetDataByCollectionName(std::string_view id) const {
    return InMainListOrder(_descriptors->GetTexturesByCollection(id));
}

void PuzzleModel::UnlockCollection(std::string_view id) const {
    // Reaches the models already in data, so the collections must have been built first.
    for (const ModelPtr& m : GetDataByCollectionName(id)) m->Unlock();
}

std::string PuzzleModel::GetPuzzlesStateInCollection(std::string_view id) const {
    const ModelList models = GetDataByCollectionName(id);
    const auto finished = std::count_if(models.begin(), models.end(), [](const ModelPtr& m) { return isPuzzleDone(*m); });
    // The total counts the pictures found in data, each once; an unknown id gives "0/0".
    return fmt::format("{}/{}", finished, models.size());
}

PuzzleModel::ModelPtr PuzzleModel::GetRandomUnfinishedPuzzle() const {
    ModelList unfinished;
    for (const ModelPtr& m : data)
        if (m->Progress >= 1 && m->Progress <= 99) unfinished.push_back(m);
    if (unfinished.empty()) return nullptr;
    return unfinished[static_cast<std::size_t>(Random::Range(0, static_cast<int>(unfinished.size())))];
}

// Gives each candidate a random key from 0 to 9 and takes the lowest; equal keys favour the
// earlier picture in data. One locked picture is taken if there is any, and unstarted open ones
// fill up to two, so the result may hold fewer or none.
PuzzleModel::ModelList PuzzleModel::FindNextPuzzles() const {
    struct Keyed {
        int key;
        ModelPtr model;
    };
    const auto byKey = [](const Keyed& a, const Keyed& b) { return a.key < b.key; };

    std::vector<Keyed> locked;
    std::vector<Keyed> fresh;
    for (const ModelPtr& m : data) {
        if (!m->IsUnlocked) locked.push_back({Random::Range(0, 10), m});
        else if (m->Progress == 0) fresh.push_back({Random::Range(0, 10), m});
    }
    std::vector<Keyed> picks;
    if (!locked.empty()) picks.push_back(*std::min_element(locked.begin(), locked.end(), byKey));
    std::stable_sort(fresh.begin(), fresh.end(), byKey);
    for (std::size_t i = 0; i < fresh.size() && picks.size() < 2; ++i) picks.push_back(fresh[i]);

    // New keys of 0 or 1 mix the order: the two change places when the first draws 1 and the
    // second 0, so a locked picture can also come second.
    for (Keyed& k : picks) k.key = Random::Range(0, 2);
    std::stable_sort(picks.begin(), picks.end(), byKey);
    ModelList result;
    for (Keyed& k : picks) result.push_back(std::move(k.model));
    return result;
}

PuzzleModel::ModelPtr PuzzleModel::FindByName(std::string_view name) const {
    const std::size_t at = PositionOf(name);
    // Searches data as it stands and does not build it, so before the first build the answer is
    // null.
    return at != PictureNameIndex::npos ? data[at] : nullptr;
}

void PuzzleModel::UpdatePuzzle(std::string_view pictureId) const {
    // An unknown id is ignored. The model is updated in place, so lists that share it show the new
    // progress.
    if (const ModelPtr model = FindByName(pictureId)) ReadProgress(*model);
}

void PuzzleModel::insertCategoryItem(std::size_t index, ModelPtr model) {
    // An index past the end is cut to the size and appends: 9 in a list of 4 inserts at 4. Filling
    // an empty list this way makes UpdateCategoriesData return without building it.
    dataCategories.insert(dataCategories.begin() + static_cast<std::ptrdiff_t>(std::min(index, dataCategories.size())),
                          std::move(model));
}

void PuzzleModel::insertCollectionItem(std::size_t index, ModelPtr model) {
    // The same clamping as for categories, and an item put into an empty list likewise keeps
    // UpdateCollectionsData from building it.
    dataCollections.insert(
        dataCollections.begin() + static_cast<std::ptrdiff_t>(std::min(index, dataCollections.size())),
        std::move(model));
}

}  // namespace jigsaw
