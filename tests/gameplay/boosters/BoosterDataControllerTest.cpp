/*
 * Checks how the booster inventory is filled from the configuration and the store, how counts
 * change, and when they are saved. The inventory is static and finds its configuration through the
 * app instance, so it is reset around each fixture test and again wherever a test wants it
 * rebuilt. Stored counts win over start counts when they can be used, and a change reaches the
 * store only when its last argument asks for that. The final test covers the remembered panel
 * state, which is separate from the inventory.
 */
#include <gtest/gtest.h>

#include "content/config/AppController.h"
#include "content/config/ConfigJson.h"
#include "gameplay/boosters/BoosterControllerMain.h"
#include "gameplay/boosters/BoosterDataController.h"
#include "platform/core/Log.h"
#include "support/ScopedMainStore.h"

namespace jigsaw {
namespace {

using B = BoosterDataController;

class BoosterDataControllerTest : public ::testing::Test {
protected:
    // The inventory is rebuilt on use after a Reset, so a test sets its configuration before its
    // first call to B.
    void SetUp() override {
        B::Reset();
        AppController::SetInstance(&app);
    }
    void TearDown() override {
        // The instance points at a member of this fixture and must be cleared before that member
        // is destroyed.
        AppController::SetInstance(nullptr);
        B::Reset();
    }
    void UseConfig(const char* json) {
        const auto config = ConfigJson::TryDeserialize<BoosterConfig>(json);
        // Stops a mistyped document here, before the value is dereferenced.
        ASSERT_TRUE(config.has_value()) << json;
        app.SetBoosterConfig(*config);
    }
    // A later launch: the store as committed, the inventory rebuilt.
    void Relaunch() {
        // The store is reopened first, so that the rebuilt inventory reads the committed counts.
        main.Reopen();
        B::Reset();
    }

    test::ScopedMainStore main;
    AppController app;
};

TEST_F(BoosterDataControllerTest, DefaultConfigurationHasEveryBoosterWithThree) {
    const BoosterConfig config = BoosterConfig::CreateDefaullt();
    ASSERT_EQ(config.boosters.size(), 4u);
    const BoosterId order[] = {BoosterId::Magnet, BoosterId::TransparentBackground, BoosterId::PuzzleGrid,
                               BoosterId::Compass};
    // Compared by position, because the configuration is an ordered list of pairs and its order
    // matters.
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(config.boosters[i].first, order[i]);
        const BoosterConfigItem& item = config.boosters[i].second;
        EXPECT_TRUE(item.status);
        EXPECT_EQ(item.startCount, 3);
        EXPECT_EQ(item.coinsPricePerItem, 50);
        EXPECT_EQ(item.countRewardAds, 1);
    }
}

TEST_F(BoosterDataControllerTest, ConfigurationKeepsDocumentOrderAndSkipsUnknownNames) {
    UseConfig(R"({"boosters": {
        "TransparentBackground": {"status": true, "startCount": 1, "countRewardAds": 2},
        "Rocket": {"status": true},
        "Magnet": {"status": true, "startCount": 3, "coinsPricePerItem": 40}}})");
    const BoosterConfig& config = *app.BoosterConfig();
    // Three names go in and two come out: Rocket is dropped without failing the rest. The document
    // puts TransparentBackground before Magnet, the reverse of the default order, so sorting by id
    // would be noticed.
    ASSERT_EQ(config.boosters.size(), 2u);
    EXPECT_EQ(config.boosters[0].first, BoosterId::TransparentBackground);
    EXPECT_EQ(config.boosters[0].second.countRewardAds, 2);
    EXPECT_EQ(config.boosters[1].first, BoosterId::Magnet);
    EXPECT_EQ(config.boosters[1].second.coinsPricePerItem, 40);
    EXPECT_EQ(config.boosters[1].second.countRewardAds, 0);  // absent member

    // A wrong shape fails the whole document, unlike an unknown name. The number 1 is not accepted
    // as a true status.
    for (const char* bad : {R"({"boosters": []})", R"({"boosters": {"Magnet": {"status": 1}}})",
                            R"({"boosters": {"Magnet": 3}})", "not json"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ConfigJson::TryDeserialize<BoosterConfig>(bad).has_value());
    }
}

TEST_F(BoosterDataControllerTest, FirstRunStartsFromTheConfigurationAndCountsRoundTripInOrder) {
    UseConfig(R"({"boosters": {
        "Magnet": {"status": true, "startCount": 3},
        "TransparentBackground": {"status": true, "startCount": 1},
        "Compass": {"status": false, "startCount": 9}}})");
    // Compass is configured but switched off, so it gets no entry and its start count of 9 is not
    // used.
    ASSERT_EQ(B::Booster().size(), 2u);
    EXPECT_EQ(B::Find(BoosterId::Magnet)->currentCount, 3);
    EXPECT_EQ(B::Find(BoosterId::Compass), nullptr);
    EXPECT_FALSE(B::CountIsZero(BoosterId::Compass));  // no entry is not "zero"

    B::RemoveToCurrentCount(BoosterId::Magnet, 1, true);
    // 3 - 1 = 2 for Magnet. The untouched booster is saved as well, in configuration order.
    EXPECT_EQ(main.Store().GetString("boosters"), R"({"Magnet":2,"TransparentBackground":1})");

    // A changed start count does not replace a stored one.
    UseConfig(R"({"boosters": {"Magnet": {"status": true, "startCount": 7},
                               "TransparentBackground": {"status": true, "startCount": 5}}})");
    Relaunch();
    // The new configuration would give 7 and 5; the stored 2 and 1 must win.
    EXPECT_EQ(B::Find(BoosterId::Magnet)->currentCount, 2);
    EXPECT_EQ(B::Find(BoosterId::TransparentBackground)->currentCount, 1);
}

TEST_F(BoosterDataControllerTest, CountChangesFollowTheirRules) {
    UseConfig(R"({"boosters": {"Magnet": {"status": true, "startCount": 1}}})");
    // A negative amount is added, not subtracted: 1 + -1 = 0, where 1 - -1 would give 2.
    B::RemoveToCurrentCount(BoosterId::Magnet, -1, false);  // negative used as it is
    EXPECT_EQ(B::Find(BoosterId::Magnet)->currentCount, 0);
    EXPECT_TRUE(B::CountIsZero(BoosterId::Magnet));
    EXPECT_FALSE(main.Store().HasKey("boosters"));  // not saved without save
    B::RemoveToCurrentCount(BoosterId::Magnet, 2, false);
    EXPECT_EQ(B::Find(BoosterId::Magnet)->currentCount, -2);  // no bound
    // Counting goes on from the negative value: -2 + 5 = 3.
    B::AddToCurrentCount(BoosterId::Magnet, 5, true);
    EXPECT_EQ(B::Find(BoosterId::Magnet)->currentCount, 3);
    EXPECT_FALSE(B::CountIsZero(BoosterId::Magnet));
    B::AddToCurrentCount(BoosterId::Compass, 5, true);  // no entry: nothing
    // Compass is not configured here, so it must not appear in the saved text either.
    EXPECT_EQ(main.Store().GetString("boosters"), R"({"Magnet":3})");
}

TEST_F(BoosterDataControllerTest, BadOrNegativeStoredCountsFallBackToStartCounts) {
    UseConfig(R"({"boosters": {"Magnet": {"status": true, "startCount": 3},
                               "TransparentBackground": {"status": true, "startCount": 2}}})");
    struct Case {
        const char* stored;
        int magnet, transparent;
    };
    // Unreadable text, a wrong value type or only unknown names give the start counts 3 and 2. A
    // negative count becomes 0 and not the start count, and a stored 0 stays 0. A booster missing
    // from the stored text takes its own start count, and the unconfigured Compass is ignored.
    const Case cases[] = {
        {"", 3, 2},
        {"null", 3, 2},
        {"{not json", 3, 2},
        {R"({"Magnet": "x"})", 3, 2},
        {R"({"Rocket": 1})", 3, 2},
        {R"({"Magnet": -4})", 0, 2},
        {R"({"TransparentBackground": 0, "Compass": 8})", 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        main.Store().SetString("boosters", c.stored);
        // The text was written behind the inventory's back, so Reset is needed for the next Find
        // to load it.
        B::Reset();
        EXPECT_EQ(B::Find(BoosterId::Magnet)->currentCount, c.magnet);
        EXPECT_EQ(B::Find(BoosterId::TransparentBackground)->currentCount, c.transparent);
        // Loading must not write corrected counts back.
        EXPECT_EQ(main.Store().GetString("boosters"), c.stored);  // stays until the next save
    }
}

TEST_F(BoosterDataControllerTest, WithoutAConfigurationTheDefaultOneIsUsed) {
    // Makes sure that the four boosters below come from the default and not from a configuration
    // set on the app.
    ASSERT_FALSE(app.BoosterConfig().has_value());
    EXPECT_EQ(B::Booster().size(), 4u);
    EXPECT_EQ(B::Find(BoosterId::Compass)->currentCount, 3);
}

TEST(BoosterControllerMainTest, ClearDataForLastStateForgetsThePanels) {
    // Both statics get values other than None first, so the checks fail if clearing does nothing.
    BoosterControllerMain::lastState = BoosterControllerMain::State::OneSelectedPanel;
    BoosterControllerMain::lastSelectedBooster = BoosterId::Magnet;
    BoosterControllerMain::ClearDataForLastState();
    EXPECT_EQ(BoosterControllerMain::lastState, BoosterControllerMain::State::None);
    EXPECT_EQ(BoosterControllerMain::lastSelectedBooster, BoosterId::None);
}

}  // namespace
}  // namespace jigsaw
