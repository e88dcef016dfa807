/*
 * Drives the UI toolkit's steps from the frame loop through a single registered hook. The screen
 * view, canvas placement and layouts are settled before events run, so pointer hits are tested
 * against this frame's rectangles.
 */
#include "platform/ui/core/UiSystem.h"

#include "platform/core/FrameHooks.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/UiScreen.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/layout/LayoutRebuilder.h"

namespace jigsaw {

namespace {
// Id of the registered hook; zero means not installed, so Shutdown zeroes it to let Install
// register again.
int g_hookId = 0;

void PlaceCanvases() {
    for (Canvas* c : Canvas::ActiveCanvases()) c->UpdatePlacement();
}
}  // namespace

void UiSystem::Install() {
    if (g_hookId != 0) return;
    g_hookId = FrameHooks::Add(FrameHooks::Stage::BeginFrame, [] { UiSystem::BeginFrame(); });
}

void UiSystem::Shutdown() {
    if (g_hookId != 0) FrameHooks::Remove(g_hookId);
    g_hookId = 0;
    EventSystem::Get().Reset();
    LayoutRebuilder::Reset();
}

bool UiSystem::IsInstalled() { return g_hookId != 0; }

void UiSystem::BeginFrame() {
    UiScreen::Refresh();
    PlaceCanvases();
    LayoutRebuilder::RebuildDirty();
    EventSystem::Get().Process();
}

void UiSystem::PrepareDraw() {
    PlaceCanvases();
    LayoutRebuilder::RebuildDirty();
}

}  // namespace jigsaw
