/*
 * Replaces the lock with a price once the base tile has taken its picture, and only for
 * GameCurrency pictures with coins enabled.
 */
#include "menus/tiles/CollectionDetailPuzzleItemView.h"

#include <fmt/format.h>

#include "content/catalogue/TextureAvailabilityState.h"
#include "content/store/UserDataStorage.h"
#include "economy/coins/CoinUnlock.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/text/Text.h"

namespace jigsaw {

void CollectionDetailPuzzleItemView::AddLoadedTextureToCollection(TexturePtr texture) {
    // The texture is moved into the base call, so it must not be used after this line.
    PuzzleItemView::AddLoadedTextureToCollection(std::move(texture));
    if (!_model || !UserDataStorage::IsCoinsEnabled() ||
        _model->State != static_cast<int>(TextureAvailabilityState::GameCurrency))
        return;
    // The lock goes even for an unlocked picture; only the cost view depends on IsUnlocked.
    if (_parts.lockView) _parts.lockView->SetActive(false);
    const bool locked = !_model->IsUnlocked;
    if (_parts.costView) _parts.costView->SetActive(locked);
    if (locked && _parts.puzzleCostText)
        _parts.puzzleCostText->SetText(fmt::format("{}", CoinUnlock::CurrentEconomy().UnlockPuzzlePrice));
}

}  // namespace jigsaw
