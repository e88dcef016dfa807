// Static helpers of the special piece: whether a picture has one and in which state, the record of
// the picture chosen last ("SPP_S"), the chosen piece per picture (name + "_SPP") and the
// completion mark (id + "_SPP_C").
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "content/special/SpecialPieceData.h"

namespace jigsaw {

class TextureModel;

// The analytics events the special piece reports.
enum class SpecialPieceTrackEvent { Screen, BtnClaim, BtnClaim2x, ActionFound };

class SpecialPieceController {
public:
    static constexpr std::string_view PLAYER_PREFS_KEY = "SPP";
    static constexpr std::string_view PLAYER_PREFS_KEY_SELECTED = "SPP_S";
    static constexpr std::string_view PLAYER_PREFS_KEY_COMPLETE = "SPP_C";
    static constexpr int PUZZLE_COMPLETE = -1;

    // Shared with the menus' picture tiles.
    static inline bool ShowAutoMessage = true;
    static inline int CurrentMessagePanelCount = 0;
    static constexpr int MAX_MESSAGE_PANEL_COUNT = 1;

    static SpecialPieceData GetData(bool featureEnable, bool dailyFeatureEnable, bool isDaily, bool configEnable,
                                    const std::string& puzzleNameWithDiff, const std::string& puzzleId);

    static void SaveSelected(const TextureModel& model);
    // Stores the record under "SPP_S" and flushes; nothing for no record.
    static void SaveSelected(const std::optional<SpecialPieceData>& data);
    static std::optional<SpecialPieceData> LoadSelected();
    static void Save(const SpecialPieceData& data);
    static void SaveComplete(const std::string& puzzleNameWithDiff, const std::string& puzzleId);
    static void Clear(const std::string& puzzleNameWithDiff);
    static void UpdateState(TextureModel& model, const std::string& puzzleNameWithDiff);
    // The save name at the pieces per side the picture was last started with, or its bare name.
    static std::string PuzzleName(const TextureModel& model);

    // Each sends its event with the stored difficulty (4 when absent) and the selected picture.
    static void TrackEventSpecialPieceScreen();
    static void TrackEventSpecialPieceBtnClaim();
    static void TrackEventSpecialPieceBtnClaim2x();
    static void TrackEventSpecialPieceActionFound();

    // Where the Track operations deliver their events; the analytics (MonitoringActions) install it.
    using TrackHandler = std::function<void(SpecialPieceTrackEvent, int difficulty, const std::string& puzzleName)>;
    static void SetTrackHandler(TrackHandler handler);

private:
    static void Track(SpecialPieceTrackEvent event);
};

}  // namespace jigsaw
