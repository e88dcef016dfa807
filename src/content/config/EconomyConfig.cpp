/*
 * Fills the economy numbers from a JSON document. The object starts with the defaults of the
 * class, and each Read replaces one only if its member is present: a document with just
 * "unlockPuzzlePrice" changes that price and nothing else.
 */
#include "content/config/EconomyConfig.h"

namespace jigsaw {

EconomyConfig EconomyConfig::FromJson(const ConfigJson::Json& d) {
    ConfigJson::RequireObject(d, TypeName);
    EconomyConfig c;
    ConfigJson::Read(d, "startCurrencyAmount", c.StartCurrencyAmount);
    ConfigJson::Read(d, "unlockPuzzlePrice", c.UnlockPuzzlePrice);
    ConfigJson::Read(d, "startPuzzleCompleteReward", c.StartPuzzleCompleteReward);
    ConfigJson::Read(d, "puzzleCompleteExtraReward", c.PuzzleCompleteExtraReward);
    ConfigJson::Read(d, "puzzleHintPrice", c.PuzzleHintPrice);
    ConfigJson::Read(d, "puzzleHintPurchaseAmount", c.PuzzleHintPurchaseAmount);
    ConfigJson::Read(d, "rewardedAdsCurrency", c.RewardedAdsCurrency);
    ConfigJson::Read(d, "specialPieceCurrency", c.SpecialPieceCurrency);
    ConfigJson::Read(d, "specialPieceHint", c.SpecialPieceHint);
    ConfigJson::Read(d, "specialPieceCurrencyFactor", c.SpecialPieceCurrencyFactor);
    ConfigJson::Read(d, "specialPieceHintFactor", c.SpecialPieceHintFactor);
    // Read as a float, like specialPieceCurrencyFactor, so fractions pass; the integer members
    // refuse a value such as 0.5.
    ConfigJson::Read(d, "collectionUnlockPriceFactor", c.CollectionUnlockPriceFactor);
    return c;
}

}  // namespace jigsaw
