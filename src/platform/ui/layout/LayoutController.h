// Base of layout groups and the content size fitter: registers with the rebuilder while enabled and
// remembers what it last laid out, so a changed rectangle or set of children re-runs it.
#pragma once

#include <cstdint>

#include "platform/ui/core/UiBehaviour.h"

namespace jigsaw {

class LayoutController : public UiBehaviour {
public:
    // Marks this controller's layout root for the next rebuild.
    void SetDirty();
    // What the layout depends on besides marked changes; a change re-runs the layout.
    virtual std::uint64_t Signature() const;
    std::uint64_t LastSignature() const { return _lastSignature; }
    void RememberSignature() { _lastSignature = Signature(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::uint64_t _lastSignature = 0;
};

}  // namespace jigsaw
