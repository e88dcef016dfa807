// The "my puzzles" area in a menu canvas: its four sub-tabs from a store with started, finished and
// untouched puzzles, the empty pages with their analytics, and the owned collections.
#include <gtest/gtest.h>

#include "../list/PuzzleListFixture.h"
#include "content/catalogue/TextureAvailabilityState.h"
#include "content/store/Constants.h"
#include "content/store/UserDataStorage.h"
#include "menus/grid/SimpleGridListAdapter.h"
#include "menus/list/PuzzleViewsScrollAdapter.h"
#include "menus/my/MyPuzzleListButton.h"
#include "menus/my/MyPuzzleListPanel.h"
#include "menus/my/MyPuzzleLists.h"
#include "menus/my/MyPuzzlesArea.h"
#include "menus/my/MyPuzzlesCollectionsSelectionPanel.h"
#include "menus/my/MyPuzzlesSelectionPanel.h"
#include "menus/grid/GridPuzzlesSelectionPanel.h"
#include "platform/i18n/Localization.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectOf.h"
#include "platform/ui/text/LocalizedText.h"
#include "platform/ui/text/Text.h"
#include "support/PumpUntil.h"

namespace jigsaw {
namespace {

using test::PuzzleListFixture;
using test::Spec;

// Shares the set-up of the area's tests. In each of them the catalogue exists before the area is
// built on the fixture's canvas, and frames run after a tap or list change before the result is
// read.
class MyPuzzlesAreaTest : public PuzzleListFixture {
protected:
    // The collections switch and the localization state are set through static calls, so they
    // would outlive this fixture and leak into the next test. They are reset before the base class
    // tears down.
    void TearDown() override {
        UserDataStorage::SetCollectionsEnabled(false);
        Localization::Reset();
        PuzzleListFixture::TearDown();
    }
    // The game's string tables, as the menu reads them.
    void LoadStrings(const char* language) {
        // The folder and language are set before the table is requested. The request answers
        // through a callback while frames are pumped; the empty optional means no answer yet,
        // which keeps a timeout apart from a load that answered with an error. A failed ASSERT
        // here leaves only this helper, not the calling test.
        Localization::SetStringsFolder(std::string(JIGSAW_CONTENT_DIR) + "/assets/strings");
        Localization::SetLanguage(language);
        std::optional<TableLoadResult> loaded;
        Localization::LoadTableAsync(LocalizedText::kGeneralTable, [&](const TableLoadResult& r) { loaded = r; });
        ASSERT_TRUE(test::PumpUntil([&] { return loaded.has_value(); }, [this] { Frame(); }));
        ASSERT_TRUE(loaded->ok) << loaded->error;
        Frames(2);
    }
    // Activates the root itself and runs three frames, so callers get an area that has already
    // filled its first list.
    MyPuzzlesArea BuildArea() {
        MyPuzzlesArea built = MyPuzzlesArea::Build(*canvas, nullptr);
        built.root->SetActive(true);
        Frames(3);
        return built;
    }
    // Keeps the order of the cells, so comparing the result with an expected list checks the order
    // as well as the content.
    static std::vector<std::string> Names(const GridPuzzleScrollModels& cells) {
        std::vector<std::string> names;
        for (const auto& c : cells) names.push_back(c->TextureModel->Name);
        return names;
    }
    // Counts over all events sent so far. The number never resets between taps, so tests compare
    // running totals.
    int Count(std::string_view id) const {
        return static_cast<int>(std::count(SentEvents().begin(), SentEvents().end(), id));
    }
};

// Progress is stored before the catalogue is made. The last argument decides the sub-tab: 100 puts
// picture 3 under finished, while 45 and even 1 put pictures 1 and 4 under in progress.
TEST_F(MyPuzzlesAreaTest, TheFourSubTabsListStartedInProgressFinishedAndOwnedCollections) {
    UserDataStorage::SetCollectionsEnabled(true);
    StoreProgress(PictureId(1), 6, 45);
    StoreProgress(PictureId(3), 4, 100);
    StoreProgress(PictureId(4), 8, 1);
    MakeCatalogue(Spec(6, 2, 0, {5}));
    LoadStrings("en");
    MyPuzzlesArea area = BuildArea();
    MyPuzzlesSelectionPanel& grid = *area.puzzles;
    ASSERT_TRUE(grid.IsInitialised());
    // In catalogue order; a puzzle never started is listed nowhere.
    const auto inOrder = [](std::vector<std::string> names) {
        // Walks the catalogue and keeps the wanted names, so the expectation follows whatever
        // order the catalogue has. The size check catches a name that the catalogue lacks, which
        // would otherwise drop out of the expected list unnoticed.
        std::vector<std::string> ordered;
        for (const auto& m : PuzzleModel::GetInstance().GetData())
            if (std::find(names.begin(), names.end(), m->Name) != names.end()) ordered.push_back(m->Name);
        EXPECT_EQ(ordered.size(), names.size());
        return ordered;
    };
    // No sub-tab has been tapped yet: the area opens on the list of everything started, 1, 3 and
    // 4.
    EXPECT_EQ(Names(grid.Shown()), inOrder({PictureId(1), PictureId(3), PictureId(4)}));

    // Ends on the tab that was open at first, so the run also shows that the full list returns
    // after the two narrower ones.
    const struct {
        const char* button;
        std::vector<std::string> shown;
    } tabs[] = {
        {"InProgressSubTab", inOrder({PictureId(1), PictureId(4)})},
        {"FinishedSubTab", {PictureId(3)}},
        {"MyPuzzlesSubTab", inOrder({PictureId(1), PictureId(3), PictureId(4)})},
    };
    for (const auto& t : tabs) {
        SCOPED_TRACE(t.button);
        Tap(t.button);
        Frames(2);
        EXPECT_EQ(Names(grid.Shown()), t.shown);
        EXPECT_FALSE(grid.IsEmptyPageShown());
        // Only the chosen sub-tab is highlighted.
        for (const Ref<MyPuzzleListButton>& b : area.strip->myPuzzleListButtons)
            EXPECT_EQ(b->activeView->IsActiveSelf(), b->GetGameObject().Name() == t.button) << b->GetGameObject().Name();
    }

    // The collections sub-tab swaps the grid for the owned collections: the second collection has a
    // picture locked for coins (picture 5), the first is owned.
    Tap("MyCollectionsSubTab");
    Frames(2);
    EXPECT_FALSE(grid.GetGameObject().IsActiveSelf());
    ASSERT_TRUE(area.collections->GetGameObject().IsActiveSelf());
    // The size assertion guards the indexing below. The one row carries its collection as the
    // first texture model.
    const PuzzleScrollModels& rows = area.collections->Adapter()->Data();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->TextureModels[0]->Name, CollectionId(0));
    // Back to a puzzle sub-tab.
    Tap("FinishedSubTab");
    Frames(2);
    EXPECT_TRUE(grid.GetGameObject().IsActiveSelf());
    EXPECT_FALSE(area.collections->GetGameObject().IsActiveSelf());
}

// No progress is stored, so all three puzzle lists are empty, and the single collection contains
// coin-locked picture 0.
TEST_F(MyPuzzlesAreaTest, EmptySubTabsShowTheirPageAndOnlyAllAndCollectionsReportIt) {
    UserDataStorage::SetCollectionsEnabled(true);
    MakeCatalogue(Spec(4, 1, 0, {0}));
    LoadStrings("en");
    MyPuzzlesArea area = BuildArea();
    MyPuzzlesSelectionPanel& grid = *area.puzzles;
    EXPECT_TRUE(grid.Shown().empty());
    EXPECT_TRUE(grid.IsEmptyPageShown());
    // Opening the area on its empty default list already reports once, before any tap.
    EXPECT_EQ(Count("action_my_tab_empty_page"), 1);
    EXPECT_TRUE(ActiveScene().Find("MyPuzzlesOpenLibraryButton") != nullptr);

    for (const char* tab : {"InProgressSubTab", "FinishedSubTab"}) {
        SCOPED_TRACE(tab);
        Tap(tab);
        Frames(2);
        EXPECT_TRUE(grid.IsEmptyPageShown());
    }
    EXPECT_EQ(Count("action_my_tab_empty_page"), 1);  // no more for in progress and finished
    Tap("MyPuzzlesSubTab");
    Frames(2);
    // Returning to the tab reports again, taking the total from 1 to 2: the event goes out per
    // showing, not once per area.
    EXPECT_EQ(Count("action_my_tab_empty_page"), 2);

    // The only collection has a picture locked for coins: none is owned.
    EXPECT_EQ(Count("action_collection_tab_empty_page"), 0);
    // The zero checked just before shows that the collections page reports nothing until it is
    // opened.
    Tap("MyCollectionsSubTab");
    Frames(2);
    EXPECT_TRUE(area.collections->IsEmptyPageShown());
    EXPECT_TRUE(area.collections->Adapter()->Data().empty());
    EXPECT_EQ(Count("action_collection_tab_empty_page"), 1);
}

TEST_F(MyPuzzlesAreaTest, AdvertLockedCollectionsAreOwnedAtTheFirstBuildOnly) {
    MakeCatalogue(Spec(6, 2));
    PuzzleModel& model = PuzzleModel::GetInstance();
    // Collection 0 (pictures 0 to 2) holds a picture locked for an advert.
    const PuzzleModel::ModelPtr advert = model.FindByName(PictureId(1));
    // Changes the catalogue's own entry through the shared pointer, so the ownership queries below
    // see it without a rebuild.
    advert->State = static_cast<int>(TextureAvailabilityState::Ads);
    advert->IsUnlocked = false;
    // The flag stands for the first build. With true the advert lock is overlooked and both
    // collections count; with false collection 0 drops out and only collection 1 is left.
    EXPECT_EQ(MyPuzzleLists::OwnedCollections(model, true).size(), 2u);
    ASSERT_EQ(MyPuzzleLists::OwnedCollections(model, false).size(), 1u);
    EXPECT_EQ(MyPuzzleLists::OwnedCollections(model, false)[0]->Name, CollectionId(1));

    // The panel: the first build lists both, a refresh (shown again) one.
    UserDataStorage::SetCollectionsEnabled(true);
    MyPuzzlesArea area = BuildArea();
    // Switches the list directly rather than by a tap, which makes this the first fill of the
    // collections panel.
    area.puzzles->OnListTypeChanged(MyPuzzleListType::MyCollections);
    Frames(2);
    MyPuzzlesCollectionsSelectionPanel& collections = *area.collections;
    ASSERT_TRUE(collections.GetGameObject().IsActiveSelf());
    EXPECT_EQ(collections.Adapter()->Data().size(), 2u);
    collections.UpdateListData();
    Frames(2);
    EXPECT_EQ(collections.Adapter()->Data().size(), 1u);
}

TEST_F(MyPuzzlesAreaTest, WithoutCollectionsTheStripHidesItsCollectionsButton) {
    // Both switches are off before the area is built, since the strip is checked without any later
    // refresh.
    UserDataStorage::SetCollectionsEnabled(false);
    UserDataStorage::SetCollectionsAddOnMainList(false);
    MakeCatalogue(Spec(3));
    MyPuzzlesArea area = BuildArea();
    // Index 1 is the collections button; 0 and 2 are its neighbours.
    EXPECT_FALSE(area.strip->myPuzzleListButtons[1]->GetGameObject().IsActiveSelf());
    // The others close up: the third button follows the first one.
    const RectTransform& first = area.strip->myPuzzleListButtons[0]->Rect();
    const RectTransform& third = area.strip->myPuzzleListButtons[2]->Rect();
    // Half the width either side of the anchored position gives the edges, with the pivot in the
    // middle. If the first button is 100 wide at x 0, its right edge is 50 and the third must
    // start at 62.
    EXPECT_FLOAT_EQ(third.AnchoredPosition().x - third.SizeDelta().x / 2,
                    first.AnchoredPosition().x + first.SizeDelta().x / 2 + 12);
}

TEST_F(MyPuzzlesAreaTest, EveryLabelOfTheAreaAndTheGridListsReadsInEnglishAndGermanWithinItsBox) {
    UserDataStorage::SetCollectionsEnabled(true);
    UserDataStorage::SetCoinsEnabled(true);
    MakeCatalogue(Spec(6, 1, 0, {0, 1}));
    store.Store().SetString(Constants::SELECTED_COLLECTION, CollectionId(0));
    Frames(1);
    // The detail grid goes onto the same canvas, so the label search below collects its texts
    // together with the area's.
    GridPuzzlesSelectionPanel::Build(*canvas, MenuListType::CollectionsDetail, "Detail");
    MyPuzzlesArea area = BuildArea();
    // Both languages run over the same built objects, so the second pass also proves that existing
    // labels follow a language change.
    for (const char* language : {"en", "de"}) {
        SCOPED_TRACE(language);
        LoadStrings(language);
        std::vector<LocalizedText*> labels;
        // The true argument includes inactive objects, such as the empty pages. The minimum of
        // seven keeps the loop from passing on an empty list.
        canvas->GetGameObject().GetComponentsInChildren<LocalizedText>(labels, true);
        ASSERT_GE(labels.size(), 7u);
        for (LocalizedText* label : labels) {
            label->SetKey(label->Key(), label->Table());  // the hidden ones catch up when shown; this shows what they will read
            SCOPED_TRACE(label->Key());
            EXPECT_TRUE(label->IsResolved());
            Text* text = label->GetGameObject().GetComponent<Text>();
            // Wrapping text breaks into lines to fit, so only single-line labels are measured.
            // Half a unit is allowed for rounding: a box 200 wide accepts 200.5.
            if (text->IsWrapping()) continue;
            EXPECT_LE(text->RenderedWidth(), RectOf(*text).GetRect().width + 0.5f) << text->GetText();
        }
        Screenshot(std::string("menus-my-puzzles-") + language + ".png");
    }
    // This class's TearDown does not touch the coins switch, so the test turns it off itself.
    UserDataStorage::SetCoinsEnabled(false);
}

}  // namespace
}  // namespace jigsaw
