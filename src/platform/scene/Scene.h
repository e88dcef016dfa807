// A scene owns its GameObjects and runs their lifecycle each frame. Destroy is deferred to the
// end of the frame; objects come and go freely while the scene iterates.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/tasks/TaskFwd.h"

namespace jigsaw {

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }

    // New objects start active; with a parent they join the parent's scene.
    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
    // Same, with a RectTransform for UI.
    GameObject& CreateUIObject(std::string name, Transform* parent = nullptr);
    // Deep copy of an object tree with its components; the copy goes under parent (or to the root).
    GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr, bool keepWorld = false);

    // Active objects only: a hidden screen is not found by name.
    GameObject* Find(const std::string& name) const;
    GameObject* FindWithTag(const std::string& tag) const;
    void FindGameObjectsWithTag(const std::string& tag, std::vector<GameObject*>& out) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    // The first component of type T, hidden ones included, that accept(const T&) takes.
    template <class T, class Accept>
    T* FindObjectOfTypeWhere(Accept accept) const;

    const std::vector<Transform*>& Roots() const { return _roots; }
    size_t ObjectCount() const { return _objects.size(); }
    template <class F>
    void ForEachObject(F&& f) const {
        for (const auto& o : _objects) f(*o);
    }

    // Tasks that belong to the scene itself end when it is cleared; component tasks run here too.
    TaskHandle StartTask(Task<void> task);
    TaskRunner& Tasks() { return *_tasks; }

    // Frame steps, called by the SceneManager in this order.
    void RunUpdate();
    // Resumes the tasks whose wait is over.
    void RunTasks();
    void RunLateUpdate();
    // Carries out every Destroy asked for during the frame.
    void ProcessDestroyed();
    // Destroys everything now (scene unload).
    void Clear();

    // Moves a root object tree into this scene (objects surviving scene loads).
    void Adopt(GameObject& root);

private:
    friend class Transform;
    friend class GameObject;
    friend void Destroy(GameObject&);
    friend void Destroy(Component&);

    GameObject& AddObject(std::string name, Transform* parent, bool rect);
    GameObject& CloneTree(const GameObject& original, Transform* parent, CloneMap& map);
    void QueueDestroy(Object& object);
    void DestroySubtreeNow(GameObject& root);
    std::unique_ptr<GameObject> Release(GameObject& object);

    std::string _name;
    std::vector<std::unique_ptr<GameObject>> _objects;  // creation order
    std::vector<Transform*> _roots;                     // root sibling order
    std::vector<Ref<Object>> _pendingDestroy;
    std::unique_ptr<TaskRunner> _tasks;
    bool _clearing = false;
};

// Deferred to the end of the frame; children go with their parent.
void Destroy(GameObject& object);
void Destroy(Component& component);

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
    for (const auto& o : _objects) {
        if (o->IsDestroying() || (!includeInactive && !o->IsActiveInHierarchy())) continue;
        if (T* found = o->GetComponent<T>()) {
            if (includeInactive || found->IsEnabled()) return found;
        }
    }
    return nullptr;
}

template <class T, class Accept>
T* Scene::FindObjectOfTypeWhere(Accept accept) const {
    for (const auto& o : _objects) {
        if (o->IsDestroying()) continue;
        if (T* found = o->GetComponent<T>(); found != nullptr && accept(static_cast<const T&>(*found))) return found;
    }
    return nullptr;
}

}  // namespace jigsaw
