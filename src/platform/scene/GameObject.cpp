/*
 * Builds an object around its transform, attaches components to it and passes activity changes
 * down the tree. SetActive changes the object's own flag, and RefreshHierarchyState combines it
 * with the parent's cached state, updates the components, then goes on to the children. That order
 * means a parent's components react before those of its descendants.
 */
#include "platform/scene/GameObject.h"

#include <algorithm>

#include "platform/scene/RectTransform.h"
#include "platform/scene/Scene.h"

namespace jigsaw {

GameObject::GameObject(Scene& scene, std::string name, bool rectTransform) : _scene(&scene), _name(std::move(name)) {
    std::unique_ptr<Transform> t;
    if (rectTransform) {
        t = std::make_unique<RectTransform>();
    } else {
        t = std::make_unique<Transform>();
    }
    _transform = t.get();
    // Linked by hand rather than through AttachComponent, so the transform gets no cloner and no
    // lifecycle call here.
    t->_gameObject = this;
    _components.push_back(std::move(t));
}

GameObject::~GameObject() = default;

Component& GameObject::AttachComponent(std::unique_ptr<Component> component, Component::Cloner cloner,
                                       bool runLifecycle) {
    Component& c = *component;
    // Must be set before RefreshActiveState, which reads the object's state through it.
    c._gameObject = this;
    c._cloner = cloner;
    _components.push_back(std::move(component));
    if (runLifecycle) c.RefreshActiveState();
    return c;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    RefreshHierarchyState();
}

void GameObject::RefreshHierarchyState() {
    const Transform* parent = _transform->Parent();
    const bool parentActive = parent == nullptr || parent->GetGameObject().IsActiveInHierarchy();
    const bool active = _activeSelf && parentActive;
    const bool changed = active != _activeInHierarchy;
    // Stored before any callback or child runs, because both read this cached value.
    _activeInHierarchy = active;
    if (changed) {
        // Index loops: a callback may add components or children.
        for (size_t i = 1; i < _components.size(); ++i) _components[i]->RefreshActiveState();
    }
    for (int i = 0; i < _transform->ChildCount(); ++i) {
        GameObject& child = _transform->GetChild(i).GetGameObject();
        // Even when this object did not change, a child whose cached state is out of date is
        // refreshed, such as one still marked active under an inactive parent. A child that
        // already agrees is skipped with its whole subtree.
        if (changed || child._activeInHierarchy != (child._activeSelf && active)) child.RefreshHierarchyState();
    }
}

void GameObject::RemoveDestroyedComponents() {
    // The transform (index 0) only goes with its object.
    _components.erase(std::remove_if(_components.begin() + 1, _components.end(),
                                     [](const std::unique_ptr<Component>& c) { return c->IsDead(); }),
                      _components.end());
}

}  // namespace jigsaw
