// The coin economy's numbers; members missing from the document keep these defaults.
#pragma once

#include <string_view>

#include "content/config/ConfigJson.h"

namespace jigsaw {

// A plain set of numbers whose initialisers serve as the fallback for FromJson, so changing one
// changes what a document lacking that member yields.
class EconomyConfig {
public:
    // TryDeserialize uses this name to report a document that fails.
    static constexpr std::string_view TypeName = "EconomyConfig";

    int StartCurrencyAmount = 0;
    int UnlockPuzzlePrice = 100;
    int StartPuzzleCompleteReward = 25;
    int PuzzleCompleteExtraReward = 50;
    int PuzzleHintPrice = 50;
    int PuzzleHintPurchaseAmount = 3;
    int RewardedAdsCurrency = 50;
    int SpecialPieceCurrency = 90;
    int SpecialPieceHint = 1;
    float SpecialPieceCurrencyFactor = 0.2f;
    int SpecialPieceHintFactor = 3;
    float CollectionUnlockPriceFactor = 0.8f;

    static EconomyConfig FromJson(const ConfigJson::Json& document);
};

}  // namespace jigsaw
