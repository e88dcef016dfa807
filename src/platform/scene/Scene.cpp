/*
 * Creates, copies, updates and destroys the objects of one scene. _objects owns them, while _roots
 * and the transforms' child lists hold raw pointers that describe the tree, so both sides must
 * change together. Destroy marks its target at once and queues it in _pendingDestroy;
 * ProcessDestroyed later runs the destroy callbacks and frees the memory. Lookups and frame steps
 * skip marked objects in between. Adopt moves a tree, its ownership and its tasks from one scene
 * to another without recreating the objects.
 */
#include "platform/scene/Scene.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/scene/CloneMap.h"
#include "platform/scene/RectTransform.h"
#include "platform/tasks/TaskRunner.h"
#include "platform/tween/TweenManager.h"

namespace jigsaw {

namespace {

// Visits a parent before its children, which activation relies on. The child count is read again
// on each step, so children appended by f are visited too.
template <class F>
void ForSubtree(GameObject& root, F&& f) {
    f(root);
    Transform& t = root.GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i) ForSubtree(t.GetChild(i).GetGameObject(), f);
}

}  // namespace

// The runner is given the _name member because the parameter has been moved from by then; _name
// must stay declared before _tasks.
Scene::Scene(std::string name) : _name(std::move(name)), _tasks(std::make_unique<TaskRunner>(_name)) {}

Scene::~Scene() { Clear(); }

GameObject& Scene::AddObject(std::string name, Transform* parent, bool rect) {
    // The parent's scene wins over the one the call was made on, so a tree never starts out split
    // between two owners.
    Scene& target = parent != nullptr ? parent->GetGameObject().GetScene() : *this;
    auto owned = std::make_unique<GameObject>(target, std::move(name), rect);
    GameObject& go = *owned;
    target._objects.push_back(std::move(owned));
    Transform& t = go.GetTransform();
    t._parent = parent;
    (parent != nullptr ? parent->_children : target._roots).push_back(&t);
    // The parent link was set directly, so the layout and the active state must be brought up to
    // date here, in a tree that is already linked.
    t.OnParentRectChanged();
    go.RefreshHierarchyState();
    return go;
}

GameObject& Scene::CreateGameObject(std::string name, Transform* parent) {
    return AddObject(std::move(name), parent, false);
}

GameObject& Scene::CreateUIObject(std::string name, Transform* parent) {
    return AddObject(std::move(name), parent, true);
}

// Builds the copy inactive and records each original with its counterpart in map. Objects and
// components already being destroyed are left out of the children and component lists.
GameObject& Scene::CloneTree(const GameObject& original, Transform* parent, CloneMap& map) {
    // Children as they are now: a copy placed under its own original must not be copied again.
    std::vector<const GameObject*> children;
    const Transform& ot = original.GetTransform();
    for (int i = 0; i < ot.ChildCount(); ++i) {
        const GameObject& child = ot.GetChild(i).GetGameObject();
        if (!child.IsDestroying()) children.push_back(&child);
    }
    const bool rect = dynamic_cast<const RectTransform*>(&original.GetTransform()) != nullptr;
    GameObject& go = AddObject(original.Name(), parent, rect);
    go._tag = original._tag;
    go._layer = original._layer;
    go._activeSelf = original._activeSelf;
    go._activeInHierarchy = false;  // ActivateTree brings it up with its lifecycle
    go.GetTransform().CopyPoseFrom(original.GetTransform());
    map.Add(&original, &go);
    map.Add(&original.GetTransform(), &go.GetTransform());
    // Starts at 1: AddObject has already made the copy's transform, and its pose is copied above.
    for (size_t i = 1; i < original._components.size(); ++i) {
        const Component& c = *original._components[i];
        if (c.IsDestroying()) continue;
        std::unique_ptr<Component> copy = c._cloner != nullptr ? c._cloner(c) : nullptr;
        if (!copy) {
            Log::Warning("Instantiate: a component of \"{}\" cannot be copied and is left out", original.Name());
            continue;
        }
        Component& added = go.AttachComponent(std::move(copy), c._cloner, false);
        map.Add(&c, &added);
    }
    for (const GameObject* child : children) CloneTree(*child, &go.GetTransform(), map);
    return go;
}

// Works in phases over the whole tree: copy, place, OnCloned, then activate. Every pair is in the
// map before the first OnCloned, so a component can look up a counterpart anywhere in the tree,
// and no component is activated before all have had that call.
GameObject& Scene::Instantiate(const GameObject& original, Transform* parent, bool keepWorld) {
    CloneMap map;
    GameObject& copy = CloneTree(original, parent, map);
    if (keepWorld) {
        copy.GetTransform().SetPosition(original.GetTransform().Position());
        copy.GetTransform().SetRotation(original.GetTransform().Rotation());
    }
    ForSubtree(copy, [&](GameObject& go) {
        for (size_t i = 1; i < go._components.size(); ++i) go._components[i]->OnCloned(map);
    });
    ForSubtree(copy, [](GameObject& go) {
        const Transform* p = go.GetTransform().Parent();
        // The parent's flag is already final because parents are visited first. A copy with
        // _activeSelf true under an inactive parent stays inactive.
        go._activeInHierarchy = go._activeSelf && (p == nullptr || p->GetGameObject().IsActiveInHierarchy());
        for (size_t i = 1; i < go._components.size(); ++i) go._components[i]->RefreshActiveState();
    });
    return copy;
}

GameObject* Scene::Find(const std::string& name) const {
    for (const auto& o : _objects) {
        if (!o->IsDestroying() && o->IsActiveInHierarchy() && o->Name() == name) return o.get();
    }
    return nullptr;
}

GameObject* Scene::FindWithTag(const std::string& tag) const {
    for (const auto& o : _objects) {
        if (!o->IsDestroying() && o->IsActiveInHierarchy() && o->CompareTag(tag)) return o.get();
    }
    return nullptr;
}

void Scene::FindGameObjectsWithTag(const std::string& tag, std::vector<GameObject*>& out) const {
    for (const auto& o : _objects) {
        if (!o->IsDestroying() && o->IsActiveInHierarchy() && o->CompareTag(tag)) out.push_back(o.get());
    }
}

// Two passes, so components waiting for their start get it before the first update of this frame
// runs. References to objects survive growth of _objects, since the vector holds pointers to them.
void Scene::RunUpdate() {
    // Index loops throughout: objects and components may be added while we iterate.
    for (size_t i = 0; i < _objects.size(); ++i) {
        GameObject& go = *_objects[i];
        if (go.IsDestroying() || !go.IsActiveInHierarchy()) continue;
        for (size_t c = 1; c < go._components.size(); ++c) {
            Component& comp = *go._components[c];
            if (!comp.IsDestroying() && comp.NeedsStart()) comp.RunStart();
        }
    }
    for (size_t i = 0; i < _objects.size(); ++i) {
        GameObject& go = *_objects[i];
        if (go.IsDestroying() || !go.IsActiveInHierarchy()) continue;
        for (size_t c = 1; c < go._components.size(); ++c) {
            Component& comp = *go._components[c];
            if (!comp.IsDestroying() && comp._started && comp._onEnableCalled) comp.RunUpdate();
        }
    }
}

TaskHandle Scene::StartTask(Task<void> task) { return _tasks->Start(std::move(task)); }

void Scene::RunTasks() { _tasks->Update(); }

void Scene::RunLateUpdate() {
    for (size_t i = 0; i < _objects.size(); ++i) {
        GameObject& go = *_objects[i];
        if (go.IsDestroying() || !go.IsActiveInHierarchy()) continue;
        for (size_t c = 1; c < go._components.size(); ++c) {
            Component& comp = *go._components[c];
            if (!comp.IsDestroying() && comp._started && comp._onEnableCalled) comp.RunLateUpdate();
        }
    }
}

// Marks the whole subtree now but queues just its root. The early return keeps an object from
// being queued twice.
void Scene::QueueDestroy(Object& object) {
    if (object.IsDestroying()) return;
    if (auto* go = dynamic_cast<GameObject*>(&object)) {
        ForSubtree(*go, [](GameObject& o) {
            o.MarkDestroying();
            for (auto& c : o._components) c->MarkDestroying();
        });
    } else {
        object.MarkDestroying();
    }
    _pendingDestroy.emplace_back(&object);
}

// Runs the destroy callbacks over the whole subtree before marking anything dead, so a callback
// can still reach its relatives. The memory is freed later by the caller.
void Scene::DestroySubtreeNow(GameObject& root) {
    // The tree as it is now: children moved away since Destroy stay alive.
    ForSubtree(root, [](GameObject& o) {
        o.MarkDestroying();
        // Last added goes first, and index 0 is skipped: with three components this visits 2, then
        // 1.
        for (size_t i = o._components.size(); i-- > 1;) {
            o._components[i]->MarkDestroying();
            o._components[i]->RunDestroy();
        }
    });
    ForSubtree(root, [](GameObject& o) {
        o.MarkDead();
        for (auto& c : o._components) c->MarkDead();
    });
    root.GetTransform().DetachFromParent();
    root.GetTransform()._parent = nullptr;
}

void Scene::ProcessDestroyed() {
    // OnDestroy may destroy more; a few rounds settle any chain.
    for (int round = 0; round < 8 && !_pendingDestroy.empty(); ++round) {
        std::vector<Ref<Object>> pending;
        // Swapping empties the queue, so a Destroy called from a callback lands in the next round
        // instead of growing the list being walked.
        pending.swap(_pendingDestroy);
        for (const Ref<Object>& ref : pending) {
            Object* o = ref.Get();
            // Empty if the target has been freed since; dead if it went with an ancestor earlier
            // in this round.
            if (o == nullptr || o->IsDead()) continue;
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                DestroySubtreeNow(*go);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                c->RunDestroy();
                c->MarkDead();
            }
        }
        for (auto& o : _objects) {
            if (!o->IsDead()) o->RemoveDestroyedComponents();
        }
        // Objects are freed after the whole batch is handled, so pointers between them hold during
        // the callbacks. Whatever is left after eight rounds stays queued for the next call.
        _objects.erase(std::remove_if(_objects.begin(), _objects.end(),
                                      [](const std::unique_ptr<GameObject>& o) { return o->IsDead(); }),
                       _objects.end());
    }
    if (!_pendingDestroy.empty()) Log::Warning("Scene \"{}\": destroy chain did not settle", _name);
}

void Scene::Clear() {
    // Stops a callback that calls Clear again from tearing down the same lists midway.
    if (_clearing) return;
    _clearing = true;
    // Tasks first: their frames are destroyed while the objects they refer to still exist.
    _tasks->StopAll();
    // A copy, because destroying a root can change _roots during the loop.
    const std::vector<Transform*> roots = _roots;
    for (Transform* r : roots) {
        if (!r->GetGameObject().IsDead()) DestroySubtreeNow(r->GetGameObject());
    }
    _pendingDestroy.clear();
    _roots.clear();
    _objects.clear();
    // Tweens of the destroyed objects, and those that belonged to this scene, end with it.
    TweenManager::Get().OnSceneCleared(*this);
    _clearing = false;
}

// Gives up ownership without destroying; the object keeps its address, so handles and tree links
// stay valid. Returns null if this scene does not own it.
std::unique_ptr<GameObject> Scene::Release(GameObject& object) {
    auto it = std::find_if(_objects.begin(), _objects.end(),
                           [&](const std::unique_ptr<GameObject>& o) { return o.get() == &object; });
    if (it == _objects.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    _objects.erase(it);
    return owned;
}

void Scene::Adopt(GameObject& root) {
    Scene& from = root.GetScene();
    if (&from == this) return;
    Transform& rt = root.GetTransform();
    // A child becomes a root first, since whole trees change scene, not branches.
    if (rt.Parent() != nullptr) rt.SetParent(nullptr, true);
    from._roots.erase(std::remove(from._roots.begin(), from._roots.end(), &rt), from._roots.end());
    ForSubtree(root, [&](GameObject& o) {
        std::unique_ptr<GameObject> owned = from.Release(o);
        o._scene = this;
        if (owned) _objects.push_back(std::move(owned));
    });
    _roots.push_back(&rt);
    // Must follow the loop above: the filter picks tasks by their component's scene, which has
    // just been changed to this one.
    from._tasks->TransferTo(*_tasks, [this](const Component& c) { return &c.GetGameObject().GetScene() == this; });
}

// Queues in the scene that owns the object now, which may differ from the one that created it.
void Destroy(GameObject& object) { object.GetScene().QueueDestroy(object); }

void Destroy(Component& component) {
    if (dynamic_cast<Transform*>(&component) != nullptr) {
        Log::Error("Destroy: a transform goes only with its object (\"{}\")", component.Name());
        return;
    }
    component.GetGameObject().GetScene().QueueDestroy(component);
}

}  // namespace jigsaw
