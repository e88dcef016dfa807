/*
 * Adds a translated title and a progress count to the base tile's update; the title is looked up
 * by Title, the count by Name.
 */
#include "menus/tiles/CollectionPuzzlesItemView.h"

#include "services/i18n/LocalizedManager.h"
#include "platform/ui/text/Text.h"

namespace jigsaw {

void CollectionPuzzlesItemView::UpdateViews(const ModelPtr& entry) {
    PuzzleItemView::UpdateViews(entry);
    if (!entry) return;
    if (_parts.textTitle) _parts.textTitle->SetText(LocalizedManager::GetCollectionName(entry->Title));
    if (_countText) _countText->SetText(PuzzleModel::GetInstance().GetPuzzlesStateInCollection(entry->Name));
}

}  // namespace jigsaw
