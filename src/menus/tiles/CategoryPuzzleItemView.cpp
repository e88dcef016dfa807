/*
 * Writes the category's translated name over the base tile's update; with a null entry or no title
 * label it adds nothing.
 */
#include "menus/tiles/CategoryPuzzleItemView.h"

#include "services/i18n/LocalizedManager.h"
#include "platform/ui/text/Text.h"

namespace jigsaw {

void CategoryPuzzleItemView::UpdateViews(const ModelPtr& entry) {
    PuzzleItemView::UpdateViews(entry);
    if (entry && _parts.textTitle) _parts.textTitle->SetText(LocalizedManager::GetCategoryName(entry->Title));
}

}  // namespace jigsaw
