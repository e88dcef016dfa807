/*
 * Turns polled mouse or touch state into handler calls on UI objects, keeping one record per
 * pointer in _pointers between frames. A pointer's position and raycast are refreshed first, then
 * press or release, hover and drag are worked out in that order from the record. The press and
 * drag receivers are chosen at press time, so a drag goes on reaching its receiver after the
 * pointer has left it. References to a record hold only until the vector changes, so each touch
 * looks its record up afresh.
 */
#include "platform/ui/events/EventSystem.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/core/UiScreen.h"
#include "platform/ui/events/EventHandlers.h"
#include "platform/ui/events/ExecuteEvents.h"
#include "platform/ui/events/UiRaycaster.h"

namespace jigsaw {

namespace {

// Climbs from a until it meets an object that b lies under, and returns null when the two share no
// ancestor. If b is below a, the answer is a itself.
GameObject* FindCommonRoot(GameObject* a, GameObject* b) {
    if (a == nullptr || b == nullptr) return nullptr;
    for (Transform* t = &a->GetTransform(); t != nullptr; t = t->Parent()) {
        if (b->GetTransform().IsChildOf(*t)) return &t->GetGameObject();
    }
    return nullptr;
}

}  // namespace

EventSystem& EventSystem::Get() {
    static EventSystem instance;
    return instance;
}

// Drops the pointer records without sending any events, unlike ReleaseAll, and restores the
// default threshold and enabled state.
void EventSystem::Reset() {
    _pointers.clear();
    _pixelDragThreshold = 10;
    _enabled = true;
}

// A screen that reports no density counts as 160 dpi, which leaves the threshold unscaled. At 320
// dpi the default of 10 becomes 10 * 320 / 160 = 20 pixels.
float EventSystem::DragThresholdInScreenPixels() const {
    const float dpi = UiScreen::Current().dpi > 0 ? UiScreen::Current().dpi : 160.0f;
    return static_cast<float>(_pixelDragThreshold) * dpi / 160.0f;
}

// Finds the record for this id or appends a new one. Appending may move the vector's storage, so a
// reference from an earlier call must not be used after this one.
PointerEventData& EventSystem::PointerData(int id) {
    for (auto& p : _pointers) {
        if (p.pointerId == id) return p;
    }
    _pointers.emplace_back();
    _pointers.back().pointerId = id;
    return _pointers.back();
}

const PointerEventData* EventSystem::FindPointer(int pointerId) const {
    for (const auto& p : _pointers) {
        if (p.pointerId == pointerId) return &p;
    }
    return nullptr;
}

// A known pointer answers from its last stored raycast. For an unknown one the position comes from
// Input and the hit is not stored; a finger id that is not among the current touches gives false.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    if (const PointerEventData* p = FindPointer(pointerId)) return p->pointerCurrentRaycast.IsValid();
    Vector2 position = Input::MousePosition();
    if (pointerId != PointerEventData::MousePointerId) {
        bool found = false;
        for (int i = 0; i < Input::TouchCount(); ++i) {
            if (Input::GetTouch(i).fingerId == pointerId) {
                position = Input::GetTouch(i).position;
                found = true;
            }
        }
        if (!found) return false;
    }
    RaycastResult hit;
    return UiRaycaster::Raycast(position, hit);
}

bool EventSystem::IsPointerOverGameObject() const {
    if (Input::TouchCount() > 0) return IsPointerOverGameObject(Input::GetTouch(0).fingerId);
    return IsPointerOverGameObject(PointerEventData::MousePointerId);
}

void EventSystem::SetEnabled(bool on) {
    if (_enabled == on) return;
    _enabled = on;
    if (!on) ReleaseAll();
}

// Ends drags, releases presses and sends exits, but sends no click. The records are cleared only
// after the loop because the handlers are given references to them.
void EventSystem::ReleaseAll() {
    for (auto& p : _pointers) {
        if (p.pointerDrag && p.dragging) {
            ExecuteEvents::Execute<IEndDragHandler>(p.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(p); });
        }
        if (p.pointerPress) {
            ExecuteEvents::Execute<IPointerUpHandler>(p.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
        }
        HandlePointerExitAndEnter(p, nullptr);
    }
    _pointers.clear();
}

void EventSystem::Process() {
    if (!_enabled) return;
    if (Input::TouchCount() > 0) {
        ProcessTouches();
    } else {
        ProcessMouse();
    }
}

void EventSystem::Raycast(PointerEventData& e) { UiRaycaster::Raycast(e.position, e.pointerCurrentRaycast); }

// The raycast must come before the press, move and scroll steps, which all read its result. The
// wheel goes to whatever is under the pointer, even while another object is receiving a drag.
void EventSystem::ProcessMouse() {
    if (!Input::MousePresent()) return;
    PointerEventData& e = PointerData(PointerEventData::MousePointerId);
    e.delta = Input::MousePosition() - e.position;
    e.position = Input::MousePosition();
    e.scrollDelta = Input::MouseScrollDelta();
    Raycast(e);
    ProcessPress(e, Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0));
    ProcessMove(e);
    ProcessDrag(e);
    if (e.scrollDelta != 0.0f) {
        ExecuteEvents::ExecuteHierarchy<IScrollHandler>(e.pointerCurrentRaycast.gameObject.Get(),
                                                        [&](IScrollHandler& h) { h.OnScroll(e); });
    }
}

void EventSystem::ProcessTouches() {
    for (int i = 0; i < Input::TouchCount(); ++i) {
        const Touch& t = Input::GetTouch(i);
        PointerEventData& e = PointerData(t.fingerId);
        const bool pressed = t.phase == TouchPhase::Began;
        const bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        // A finger that has just landed has no earlier position to have moved from.
        e.delta = pressed ? Vector2::Zero() : t.deltaPosition;
        e.position = t.position;
        e.scrollDelta = 0.0f;
        Raycast(e);
        ProcessPress(e, pressed, released);
        // A release has already sent the exits and cleared the drag; running the move step again
        // would make the lifted finger enter the object beneath it.
        if (!released) {
            ProcessMove(e);
            ProcessDrag(e);
        }
    }
    // Fingers that are gone, and the mouse while touches rule.
    std::erase_if(_pointers, [](const PointerEventData& p) {
        // The mouse record is kept through touch frames. A finger's record goes once its touch has
        // ended or is no longer listed, so a reused id starts from fresh state.
        if (p.pointerId == PointerEventData::MousePointerId) return false;
        for (int i = 0; i < Input::TouchCount(); ++i) {
            const Touch& t = Input::GetTouch(i);
            if (t.fingerId == p.pointerId) return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        }
        return true;
    });
}

// Handles the press before the release, so a pointer that does both in one frame still gets down,
// up and possibly a click.
void EventSystem::ProcessPress(PointerEventData& e, bool pressed, bool released) {
    GameObject* hit = e.pointerCurrentRaycast.gameObject.Get();
    if (pressed) {
        e.eligibleForClick = true;
        // With no movement on record, ProcessDrag does nothing in the frame of the press.
        e.delta = Vector2::Zero();
        e.dragging = false;
        e.useDragThreshold = true;
        e.pressPosition = e.position;
        e.pointerPressRaycast = e.pointerCurrentRaycast;
        // The hover step runs only after this method, so a finger landing on an object has to
        // enter it here for enter to precede down.
        if (e.pointerEnter.Get() != hit) HandlePointerExitAndEnter(e, hit);
        GameObject* pressedObject = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
            hit, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
        // An object that handles clicks but not downs still has to be recorded as pressed, because
        // the release compares the click receiver with pointerPress.
        if (pressedObject == nullptr) pressedObject = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
        const double now = Time::UnscaledTime();
        if (pressedObject != nullptr && pressedObject == e.pointerPress.Get() && now - e.clickTime < 0.3) {
            ++e.clickCount;
        } else {
            e.clickCount = 1;
        }
        e.clickTime = now;
        e.pointerPress = pressedObject;
        e.rawPointerPress = hit;
        // The drag receiver is looked up separately from the press receiver, so a button can take
        // the press while an ancestor takes the drag.
        e.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            e.pointerDrag.Get(), [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
    }
    if (released) {
        // Up goes to the object that took the press, even if the pointer is now elsewhere. The
        // order is up, click, end drag, and the fields are cleared only afterwards so that
        // handlers can still read them.
        ExecuteEvents::Execute<IPointerUpHandler>(e.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
        GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
        // Releasing over another child of the pressed object still clicks, since the search up
        // from the hit arrives at the same handler.
        if (e.pointerPress && e.pointerPress.Get() == clickHandler && e.eligibleForClick) {
            ExecuteEvents::Execute<IPointerClickHandler>(clickHandler, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
        }
        if (e.pointerDrag && e.dragging) {
            ExecuteEvents::Execute<IEndDragHandler>(e.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(e); });
        }
        e.eligibleForClick = false;
        e.pointerPress = nullptr;
        e.rawPointerPress = nullptr;
        e.dragging = false;
        e.pointerDrag = nullptr;
        // A lifted finger hovers nothing; the mouse goes on hovering what is under it.
        HandlePointerExitAndEnter(e, e.pointerId == PointerEventData::MousePointerId ? hit : nullptr);
    }
}

void EventSystem::ProcessMove(PointerEventData& e) {
    HandlePointerExitAndEnter(e, e.pointerCurrentRaycast.gameObject.Get());
}

// Starts the drag once the pointer is far enough from the press position, then reports each
// movement. A still pointer sends nothing, and a release has already emptied pointerDrag.
void EventSystem::ProcessDrag(PointerEventData& e) {
    if (!e.pointerDrag || !e.IsPointerMoving()) return;
    if (!e.dragging) {
        const float threshold = DragThresholdInScreenPixels();
        // Comparing squares avoids a square root. With a threshold of 20, a move of (12, 16) gives
        // 144 + 256 = 400, which just starts the drag.
        const bool beyond = (e.pressPosition - e.position).SqrMagnitude() >= threshold * threshold;
        if (!e.useDragThreshold || beyond) {
            // The dragging flag is still false inside OnBeginDrag; the first OnDrag follows in the
            // same frame.
            ExecuteEvents::Execute<IBeginDragHandler>(e.pointerDrag.Get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
            e.dragging = true;
        }
    }
    if (!e.dragging) return;
    if (e.pointerPress.Get() != e.pointerDrag.Get()) {
        // The press turns into a drag: whatever took the press lets go and will not be clicked.
        ExecuteEvents::Execute<IPointerUpHandler>(e.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
        e.eligibleForClick = false;
        e.pointerPress = nullptr;
        e.rawPointerPress = nullptr;
    }
    // Covers the object that took both press and drag: it keeps pointerPress and gets its up on
    // release, but no click.
    e.eligibleForClick = false;
    ExecuteEvents::Execute<IDragHandler>(e.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(e); });
}

// Sends exit and enter only to the objects whose hover state changes. Moving from one button to
// another on the same panel exits the first and enters the second, while the panel and its
// ancestors hear nothing.
void EventSystem::HandlePointerExitAndEnter(PointerEventData& e, GameObject* newEnter) {
    // With no target, or no current object whose parents could be climbed, the hovered list tells
    // which objects are still owed an exit.
    if (newEnter == nullptr || !e.pointerEnter) {
        for (const auto& h : e.hovered) {
            ExecuteEvents::Execute<IPointerExitHandler>(h.Get(), [&](IPointerExitHandler& x) { x.OnPointerExit(e); });
        }
        e.hovered.clear();
        if (newEnter == nullptr) {
            e.pointerEnter = nullptr;
            return;
        }
    }
    if (e.pointerEnter.Get() == newEnter && newEnter != nullptr) return;
    GameObject* common = FindCommonRoot(e.pointerEnter.Get(), newEnter);
    if (GameObject* old = e.pointerEnter.Get()) {
        for (Transform* t = &old->GetTransform(); t != nullptr; t = t->Parent()) {
            GameObject* go = &t->GetGameObject();
            if (go == common) break;
            ExecuteEvents::Execute<IPointerExitHandler>(go, [&](IPointerExitHandler& x) { x.OnPointerExit(e); });
            // Empty references are dropped along the way, so the list does not collect objects
            // that no longer exist.
            std::erase_if(e.hovered, [go](const Ref<GameObject>& r) { return r.Get() == go || !r; });
        }
    }
    // Set between the two loops, so exit handlers still see the old object and enter handlers
    // already see the new one.
    e.pointerEnter = newEnter;
    for (Transform* t = &newEnter->GetTransform(); t != nullptr; t = t->Parent()) {
        GameObject* go = &t->GetGameObject();
        if (go == common) break;
        ExecuteEvents::Execute<IPointerEnterHandler>(go, [&](IPointerEnterHandler& x) { x.OnPointerEnter(e); });
        e.hovered.emplace_back(go);
    }
}

}  // namespace jigsaw
