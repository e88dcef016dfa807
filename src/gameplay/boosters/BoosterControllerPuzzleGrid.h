// A booster kind that is configured but not built yet: it is never offered and does nothing.
#pragma once

#include "gameplay/boosters/BoosterControllerItem.h"

namespace jigsaw {

class BoosterControllerPuzzleGrid : public BoosterControllerItem {
public:
    void Selected() override {}
    void Unselected() override {}
    bool ValidationForApply() override { return false; }
    void ApplyBooster() override {}
    bool UseMessageScreen() const override { return false; }
    std::string_view MessageText() const override { return {}; }
    BoosterId Id() const override { return BoosterId::PuzzleGrid; }
    bool AlreadyImplemented() const override { return false; }
};

}  // namespace jigsaw
