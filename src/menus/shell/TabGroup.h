// The bottom menu: four tabs (main list, categories, collections, my puzzles), each showing its panel.
#pragma once

#include "platform/scene/Component.h"

namespace jigsaw {

class TabGroup : public Component {
public:
    void GoToFirstTab();
    void GoToCollectionTab();
    // Reopens the tab the player left (on return from a game).
    void GoToLastActiveTab();
    void BackToMyPuzzle();
};

}  // namespace jigsaw
