// Collects layout roots marked dirty during a frame and rebuilds each once, before drawing (and at
// the start of the frame, so raycasts see current rectangles). Layout groups and fitters also notice
// by themselves when their rectangle or their set of children changed.
#pragma once

#include <vector>

#include "platform/scene/RectTransform.h"
#include "platform/scene/Ref.h"

namespace jigsaw {

class LayoutController;

class LayoutRebuilder {
public:
    // Marks the topmost layout root above (and including) this rectangle.
    static void MarkLayoutForRebuild(RectTransform& rect);
    // Lays out this rectangle's subtree now.
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
    // The two halves of a pass over one subtree, for groups that lay out once while switched off.
    static void CalculateInputs(RectTransform& rect, bool horizontal);
    static void ApplyControl(RectTransform& rect, bool horizontal);
    // Rebuilds every dirty root; cheap when nothing is dirty.
    static void RebuildDirty();
    static bool HasDirty();

    // Controllers register while enabled so their changes can be noticed without being told.
    static void Register(LayoutController* controller);
    static void Unregister(LayoutController* controller);
    static int RebuildCount();
    // Changes with every rebuild; lets elements cache what cannot change during one.
    static int PassId() { return RebuildCount(); }
    static void Reset();
};

}  // namespace jigsaw
