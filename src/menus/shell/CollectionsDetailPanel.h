// Marker of the collection detail list; while shown, its back button hides it.
#pragma once

#include "menus/shell/DetailPanel.h"

namespace jigsaw {

class CollectionsDetailPanel : public DetailPanel {};

}  // namespace jigsaw
