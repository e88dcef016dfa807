/*
 * Moves a component through its lifecycle by comparing its flags with the state of its object.
 * RefreshActiveState brings it up or down when either is switched, the Run methods make the later
 * calls, and RunDestroy takes it apart. A flag changes before the callback it records, so a
 * callback that throws still counts as run and one that re-enters does not start it again.
 */
#include "platform/scene/Component.h"

#include <exception>

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/tasks/TaskRunner.h"

namespace jigsaw {

namespace {

// One failing component must not stop the frame: log and carry on.
template <class F>
void Guarded(const Component& c, const char* step, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error("{} of a component on \"{}\" failed: {}", step, c.Name(), e.what());
    } catch (...) {
        Log::Error("{} of a component on \"{}\" failed", step, c.Name());
    }
}

}  // namespace

// Only _enabled is carried over; _cloner stays null until AttachComponent sets it.
Component::Component(const Component& other) : Object(other), _enabled(other._enabled) {}

Component::~Component() = default;

Transform& Component::GetTransform() const { return _gameObject->GetTransform(); }

const std::string& Component::Name() const {
    // Static because the name is returned by reference and must outlive the call.
    static const std::string none;
    return _gameObject != nullptr ? _gameObject->Name() : none;
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // Without an object only the flag is stored, since RefreshActiveState dereferences
    // _gameObject.
    if (_gameObject != nullptr) RefreshActiveState();
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && _gameObject != nullptr && _gameObject->IsActiveInHierarchy() && !IsDestroying();
}

void Component::RefreshActiveState() {
    if (IsDestroying()) return;
    // Awake waits for an active object but not for _enabled, so a disabled component still gets
    // it.
    if (_gameObject->IsActiveInHierarchy() && !_awoken) {
        _awoken = true;
        Guarded(*this, "Awake", [&] { Awake(); });
    }
    // Worked out after Awake, which may itself have disabled the component or deactivated the
    // object; OnEnable is then not run.
    const bool shouldBeEnabled = _awoken && IsActiveAndEnabled();
    if (shouldBeEnabled && !_onEnableCalled) {
        _onEnableCalled = true;
        Guarded(*this, "OnEnable", [&] { OnEnable(); });
    } else if (!shouldBeEnabled && _onEnableCalled) {
        _onEnableCalled = false;
        Guarded(*this, "OnDisable", [&] { OnDisable(); });
    }
    // Deactivating the object ends its tasks (disabling only the component does not).
    if (_taskCount > 0 && !_gameObject->IsActiveInHierarchy()) StopAllTasks();
}

TaskHandle Component::StartTask(Task<void> task) {
    if (_gameObject == nullptr) {
        Log::Error("StartTask: the component belongs to no object");
        return {};
    }
    return _gameObject->GetScene().Tasks().Start(std::move(task), this);
}

void Component::StopAllTasks() {
    if (_taskCount > 0 && _gameObject != nullptr) _gameObject->GetScene().Tasks().StopOwnedBy(*this);
}

void Component::RunStart() {
    // Set first, so NeedsStart turns false even if Start throws.
    _started = true;
    Guarded(*this, "Start", [&] { Start(); });
}

void Component::RunUpdate() {
    Guarded(*this, "Update", [&] { Update(); });
}

void Component::RunLateUpdate() {
    Guarded(*this, "LateUpdate", [&] { LateUpdate(); });
}

void Component::RunDestroy() {
    // OnDisable and OnDestroy run only if OnEnable and Awake did, so a component that was never
    // active ends silently.
    if (_onEnableCalled) {
        _onEnableCalled = false;
        Guarded(*this, "OnDisable", [&] { OnDisable(); });
    }
    if (_awoken) {
        _awoken = false;
        Guarded(*this, "OnDestroy", [&] { OnDestroy(); });
    }
    // Last, so that tasks started from OnDisable or OnDestroy end too; frames go while the owner exists.
    StopAllTasks();
}

}  // namespace jigsaw
