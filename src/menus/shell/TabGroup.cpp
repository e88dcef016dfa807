// Placeholder until the menu shell lands.
#include "menus/shell/TabGroup.h"

namespace jigsaw {

void TabGroup::GoToFirstTab() {}
void TabGroup::GoToCollectionTab() {}
void TabGroup::GoToLastActiveTab() {}
void TabGroup::BackToMyPuzzle() {}

}  // namespace jigsaw
