// Behaviour attached to a GameObject, with this lifecycle:
// Awake, OnEnable, Start (before the first Update), Update, LateUpdate, OnDisable, OnDestroy.
#pragma once

#include <memory>
#include <string>

#include "platform/scene/Object.h"
#include "platform/tasks/TaskFwd.h"

namespace jigsaw {

class GameObject;
class Transform;
class CloneMap;

class Component : public Object {
public:
    Component() = default;
    // A copy belongs to no object yet and has run no lifecycle step.
    Component(const Component& other);
    ~Component() override;

    GameObject& GetGameObject() const { return *_gameObject; }
    Transform& GetTransform() const;
    const std::string& Name() const;

    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // A task owned by this component: it ends when the component or its object is destroyed and when the
    // object is deactivated (disabling only the component lets it run on). See tasks/TaskRunner.h.
    TaskHandle StartTask(Task<void> task);
    void StopAllTasks();

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // After Instantiate: repoint references into the original tree at the copy.
    virtual void OnCloned(const CloneMap&) {}

private:
    friend class GameObject;
    friend class Scene;
    friend class TaskContext;
    using Cloner = std::unique_ptr<Component> (*)(const Component&);

    // Runs Awake, OnEnable or OnDisable so the component matches its object's state.
    void RefreshActiveState();
    void RunStart();
    void RunUpdate();
    void RunLateUpdate();
    void RunDestroy();
    bool NeedsStart() const { return !_started && _onEnableCalled; }

    GameObject* _gameObject = nullptr;
    Cloner _cloner = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _onEnableCalled = false;
    int _taskCount = 0;  // tasks owned, so that deactivation only searches the runner when there are some
};

}  // namespace jigsaw
