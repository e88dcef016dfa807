#include "menus/tiles/CategoryPuzzleItemView.h"

#include "menus/tiles/CatalogueNames.h"
#include "platform/ui/text/Text.h"

namespace jigsaw {

void CategoryPuzzleItemView::UpdateViews(const ModelPtr& entry) {
    PuzzleItemView::UpdateViews(entry);
    if (entry && _parts.textTitle) _parts.textTitle->SetText(CatalogueNames::GetCategoryName(entry->Title));
}

}  // namespace jigsaw
