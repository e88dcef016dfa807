/*
 * Ties a call queue to the frame loop; the hook captures this, so the destructor must remove it.
 */
#include "platform/services/MainThreadCalls.h"

#include "platform/core/FrameHooks.h"

namespace jigsaw {

MainThreadCalls::MainThreadCalls()
    : _hookId(FrameHooks::Add(FrameHooks::Stage::BeginFrame, [this] { _queue.RunPending(); })) {}

MainThreadCalls::~MainThreadCalls() { FrameHooks::Remove(_hookId); }

}  // namespace jigsaw
