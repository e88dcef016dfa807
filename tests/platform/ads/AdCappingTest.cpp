/*
 * Checks the capping rules with times passed in as plain numbers, so no clock is involved. A test
 * configures placements, records earlier impressions and then asks whether a show at a given
 * moment is refused. The cap and the pacing are separate limits, and either one is enough to
 * refuse.
 */
#include <gtest/gtest.h>

#include "platform/ads/AdCapping.h"

namespace jigsaw {
namespace {

struct CappingCase {
    const char* name;
    AdPlacementSettings settings;
    std::vector<double> impressions;  // times of earlier impressions
    double now;
    bool capped;
};

// A count or pacing of 0 switches that limit off; a period of 0 makes the count hold for the whole
// run.
AdPlacementSettings Placement(int count, double period, double pacing) {
    AdPlacementSettings p;
    p.format = AdFormat::Interstitial;
    p.name = "StartPlayPuzzle";
    p.cappingCount = count;
    p.cappingPeriodSeconds = period;
    p.pacingSeconds = pacing;
    return p;
}

TEST(AdCappingTest, CountsImpressionsPerPeriodAndPacing) {
    // Both limits let go exactly on their boundary: at 60 the impression from 0 has left a 60 s
    // period. In the last row 50 is only 10 s after the impression at 40.
    const CappingCase cases[] = {
        {"no limits", Placement(0, 0, 0), {0, 1, 2, 3}, 4, false},
        {"below the cap", Placement(2, 60, 0), {0}, 10, false},
        {"cap reached in period", Placement(2, 60, 0), {0, 10}, 20, true},
        {"oldest left the period", Placement(2, 60, 0), {0, 10}, 60, false},
        {"cap for the whole run", Placement(2, 0, 0), {0, 10}, 100000, true},
        {"within pacing", Placement(0, 0, 30), {0}, 29.9, true},
        {"pacing over", Placement(0, 0, 30), {0}, 30, false},
        {"pacing holds under the cap", Placement(5, 60, 30), {0, 40}, 50, true},
    };
    for (const auto& c : cases) {
        AdCapping capping;
        capping.Configure({c.settings});
        for (double t : c.impressions) capping.RecordImpression(AdFormat::Interstitial, "StartPlayPuzzle", t);
        EXPECT_EQ(capping.IsCapped(AdFormat::Interstitial, "StartPlayPuzzle", c.now), c.capped) << c.name;
    }
}

TEST(AdCappingTest, CapBelongsToOnePlacementOfOneFormat) {
    AdCapping capping;
    capping.Configure({Placement(1, 0, 0)});
    capping.RecordImpression(AdFormat::Interstitial, "StartPlayPuzzle", 0);
    // A placement without settings has no limit, so recording it changes nothing.
    capping.RecordImpression(AdFormat::Interstitial, "Unknown", 0);
    EXPECT_TRUE(capping.IsCapped(AdFormat::Interstitial, "StartPlayPuzzle", 1));
    EXPECT_FALSE(capping.IsCapped(AdFormat::Interstitial, "WinPageMorePuzzles", 1));
    EXPECT_FALSE(capping.IsCapped(AdFormat::Rewarded, "StartPlayPuzzle", 1));
    EXPECT_FALSE(capping.IsCapped(AdFormat::Interstitial, "Unknown", 1));
}

}  // namespace
}  // namespace jigsaw
