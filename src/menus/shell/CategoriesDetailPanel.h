// Marker of the category detail list; while shown, its back button hides it.
#pragma once

#include "menus/shell/DetailPanel.h"

namespace jigsaw {

class CategoriesDetailPanel : public DetailPanel {};

}  // namespace jigsaw
