/*
 * Turns the pointer into a world position each frame and handles press, hold, release and back in
 * that order. Without a main camera or a draggable the frame is skipped.
 */
#include "app/sandbox/SandboxPointer.h"

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/Transform.h"

namespace jigsaw::sandbox {

void SandboxPointer::Start() {
    // The draggable must be assigned before Start, or home stays at its default.
    if (draggable) _home = draggable->GetTransform().Position();
}

void SandboxPointer::Update() {
    const Camera* camera = Camera::Main();
    if (camera == nullptr || !draggable) return;
    Transform& piece = draggable->GetTransform();
    Vector3 pointer = camera->ScreenToWorldPoint(Vector3(Input::MousePosition()));
    pointer.z = piece.Position().z;

    if (Input::GetMouseButtonDown(0)) {
        Bounds bounds = draggable->GetBounds();
        // A sprite is flat, so the box gets some depth for the containment test.
        bounds.size.z = 1.0f;
        _dragging = bounds.Contains(pointer);
        // Keeps the grabbed spot under the pointer: a piece at x 2 pressed at 1.5 stays 0.5 to its
        // right.
        _grabOffset = piece.Position() - pointer;
        if (marker) {
            marker->SetActive(true);
            marker->GetTransform().SetPosition({pointer.x, pointer.y, 0.0f});
        }
        Log::Debug("Sandbox: press at ({:.2f}, {:.2f}){}", pointer.x, pointer.y, _dragging ? ", piece grabbed" : "");
    }
    if (_dragging && Input::GetMouseButton(0)) piece.SetPosition(pointer + _grabOffset);
    if (Input::GetMouseButtonUp(0)) _dragging = false;

    if (Input::BackPressed()) {
        // Ends the drag too, or a button still held would pull the piece away from home next
        // frame.
        _dragging = false;
        piece.SetPosition(_home);
        if (marker) marker->SetActive(false);
        Log::Info("Sandbox: back pressed, piece sent home");
    }
}

}  // namespace jigsaw::sandbox
