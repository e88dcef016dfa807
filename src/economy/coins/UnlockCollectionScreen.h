// The unlock popup of a locked collection: coins only, at the discounted price of all its pictures.
// Once paid it unlocks the collection and every picture in it and opens the collection's detail
// list. Interactive objects (prefix "UnlockCollection"): UnlockCollectionFader,
// UnlockCollectionCancelButton, UnlockCollectionCoinsButton.
#pragma once

#include "economy/coins/UnlockPuzzleScreen.h"

namespace jigsaw {

class UnlockCollectionScreen : public UnlockPuzzleScreen {
public:
    // model: the catalogue the collection's pictures come from (the process's one by default).
    static UnlockCollectionScreen& Build(Transform& parent, ShopScreen* shop, PuzzleModel* model = nullptr);

    int CollectionPrice() const;

protected:
    void AnalyticsOnShow() override;
    void SetupButtons() override;
    void TryPurchaseOnGameCurrency() override;
    void OnPuzzleUnlocked() override;
    void ClosePanel() override;

private:
    PuzzleModel& Model() const;

    PuzzleModel* _puzzleModel = nullptr;
};

}  // namespace jigsaw
