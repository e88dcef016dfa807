// A panel of the menu that lists pictures: the main list, my puzzles, categories, collections and their
// detail lists. The bottom menu's tabs and the detail openers talk to every such panel through these
// three operations.
#pragma once

#include "platform/scene/Component.h"

namespace jigsaw {

class SelectionPanel : public Component {
public:
    // Its tab was tapped (or chosen again on return from a game).
    virtual void OnTabSelected() {}
    // Rebuilds the list from the catalogue (progress, locks and prices may have changed).
    virtual void UpdateListData() {}
    // Reports the panel's screen to analytics.
    virtual void SendAnalytics() {}
};

}  // namespace jigsaw
