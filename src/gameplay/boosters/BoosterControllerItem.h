// One booster's behaviour as the booster panels drive it: selected in the select panel, unselected
// when that closes, asked whether it can be applied, and applied.
#pragma once

#include <string_view>

#include "core/BoosterId.h"
#include "gameplay/boosters/BoosterBase.h"

namespace jigsaw {

class MessageScreen;

class BoosterControllerItem : public BoosterBase {
public:
    virtual void Selected() = 0;
    virtual void Unselected() = 0;
    virtual bool ValidationForApply() = 0;
    virtual void ApplyBooster() = 0;
    // A failed validation opens the message screen with MessageText.
    virtual bool UseMessageScreen() const = 0;
    virtual std::string_view MessageText() const = 0;
    // The string-table entry the message screen shows for MessageText.
    virtual std::string_view MessageKey() const { return {}; }
    virtual BoosterId Id() const = 0;
    // False: the booster is never offered, whatever its configuration says.
    virtual bool AlreadyImplemented() const = 0;

    bool IsSelected() const { return _isSelected; }
    // Opens the message screen with this booster's message in the player's language.
    void ShowMessage(MessageScreen* screen) const;

protected:
    // Takes one from the inventory and saves at once.
    void RemoveOneBooster() const;
    // Tells the panels that the booster has applied itself.
    void DispathApply() const;

    bool _isSelected = false;
};

}  // namespace jigsaw
