/*
 * Checks what ad impressions and special piece events leave in the analytics streams. An
 * impression is expected in the event log whatever the forwarding switch says, and in the
 * ad-revenue stream only when forwarding is on and a revenue is known. The special piece calls
 * take no arguments: the puzzle they report comes from the preference store, which the test fills
 * first.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "content/special/SpecialPieceController.h"
#include "content/store/UserDataStorage.h"
#include "services/analytics/AdImpressionReporter.h"
#include "services/analytics/AnalyticsFixture.h"
#include "services/analytics/MonitoringActions.h"

namespace jigsaw {
namespace {

using test::SentEvent;

class AdImpressionAndSpecialPieceTest : public test::AnalyticsFixture {
protected:
    void SetUp() override {
        AnalyticsFixture::SetUp();
        Install();
        // Impressions bypass the facade, so no facade event comes first here to turn collection
        // on, and it is switched on by hand after Install().
        EventLogService::SetAnalyticsCollectionEnabled(true);  // as after the first event of the run
    }
};

// In the event log instanceName becomes ad_unit_name and adUnit becomes ad_format, so the two are
// easily swapped when editing.
ImpressionData Impression(std::optional<double> revenue) {
    ImpressionData d;
    d.adUnit = "rewarded_video";
    d.adNetwork = "house";
    d.instanceName = "house_rewarded";
    d.placement = "RewardedNewHint";
    d.precision = "ESTIMATED";
    d.revenue = revenue;
    return d;
}

struct ImpressionCase {
    const char* what;
    bool forwarding;
    std::optional<double> revenue;
    const char* value;
    bool revenueReported;
};

TEST_F(AdImpressionAndSpecialPieceTest, ImpressionGoesToTheEventLogAndRevenueOnlyWhenForwardedAndKnown) {
    // An unknown revenue still gives an event, with the value "0", but no ad-revenue line. The
    // second row has a revenue and fails on the switch alone.
    const std::vector<ImpressionCase> cases{
        {"forwarded", true, 0.012, "0.012", true},
        {"forwarding off", false, 0.012, "0.012", false},
        {"no revenue told", true, std::nullopt, "0", false},
    };
    size_t revenueLines = 0;
    for (const auto& c : cases) {
        UserDataStorage::SetImpressionForwardingEnabled(c.forwarding);
        const ImpressionData data = Impression(c.revenue);
        AdImpressionReporter::Report(&data);
        // NewEventLog() returns just what was written since its last call, so each case sees its
        // own single event.
        EXPECT_EQ(NewEventLog(), (std::vector<SentEvent>{{"ad_impression",
                                                          {{"ad_platform", "jigsaw_mediation"},
                                                           {"ad_source", "house"},
                                                           {"ad_unit_name", "house_rewarded"},
                                                           {"ad_format", "rewarded_video"},
                                                           {"currency", "USD"},
                                                           {"value", c.value}}}}))
            << c.what;
        const auto revenue = Lines("ad-revenue");
        // Lines() returns the whole stream, so growth is measured against the count left by the
        // previous case. It has to be an ASSERT, because back() on an empty vector is undefined.
        ASSERT_EQ(revenue.size(), revenueLines + (c.revenueReported ? 1 : 0)) << c.what;
        if (c.revenueReported) {
            EXPECT_EQ(revenue.back()["revenue"], *c.revenue);
            EXPECT_EQ(revenue.back()["currency"], "USD");
            EXPECT_EQ(revenue.back()["format"], "rewarded");
        }
        revenueLines = revenue.size();
    }
    EXPECT_TRUE(ProductAnalytics().empty());  // impressions do not pass through the facade

    // A null impression must add nothing to either stream, so the revenue count stays where the
    // loop left it.
    AdImpressionReporter::Report(nullptr);
    EXPECT_TRUE(NewEventLog().empty());
    EXPECT_EQ(Lines("ad-revenue").size(), revenueLines);
}

TEST_F(AdImpressionAndSpecialPieceTest, SpecialPieceReportsCarryTheSelectedPuzzle) {
    // Installed with the analytics.
    store.Store().SetString("SELECTED_SPRITE", "cat01");
    // The stored 6 is the side of the puzzle grid, and the reported level is its square, 36.
    store.Store().SetInt("SELECTED_DIFFICULT", 6);
    SpecialPieceController::TrackEventSpecialPieceScreen();
    SpecialPieceController::TrackEventSpecialPieceActionFound();
    SpecialPieceController::TrackEventSpecialPieceBtnClaim();
    SpecialPieceController::TrackEventSpecialPieceBtnClaim2x();

    const AnalyticsParameters p{{"level", "36"}, {"puzzleName", "cat01"}};
    // The whole log can be compared here, since the test has its own temporary folder and nothing
    // else was sent.
    EXPECT_EQ(EventLog(), (std::vector<SentEvent>{{"scr_special_piece", p},
                                                  {"action_special_piece_found", p},
                                                  {"btn_special_piece_claim", p},
                                                  {"btn_special_piece_claim_2x", p}}));
}

}  // namespace
}  // namespace jigsaw
