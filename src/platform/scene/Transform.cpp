/*
 * Keeps each pose as local values under a parent and derives the world pose on demand. Setters
 * store local values and mark the subtree dirty, LocalToWorldMatrix rebuilds its cached matrix
 * when next read, and world setters convert through the parent before calling the local ones. A
 * node without a parent is listed in its scene's _roots, so SiblingList gives the hierarchy
 * methods one list to edit in either case. SetParent depends on its order: read the world pose,
 * relink, mark dirty, restore the pose, then call the layout hooks.
 */
#include "platform/scene/Transform.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace jigsaw {

// The copy takes the pose only; Instantiate rebuilds the hierarchy links.
Transform::Transform(const Transform& other)
    : Component(other),
      _localPosition(other._localPosition),
      _localRotation(other._localRotation),
      _localScale(other._localScale) {}

Transform::~Transform() = default;

void Transform::SetLocalPosition(Vector3 p) {
    SetLocalPositionRaw(p);
    OnLocalPositionAssigned();
}

// Skips the OnLocalPositionAssigned hook, so a subclass can store a position it worked out itself
// without being called back.
void Transform::SetLocalPositionRaw(Vector3 p) {
    _localPosition = p;
    MarkDirty();
}

void Transform::CopyPoseFrom(const Transform& other) {
    _localPosition = other._localPosition;
    _localRotation = other._localRotation;
    _localScale = other._localScale;
    MarkDirty();
}

// Normalised on every write, so rotations multiplied onto each other again and again do not drift
// away from unit length.
void Transform::SetLocalRotation(Quaternion q) {
    _localRotation = q.Normalized();
    MarkDirty();
}

void Transform::SetLocalScale(Vector3 s) {
    _localScale = s;
    MarkDirty();
}

void Transform::SetPosition(Vector3 p) {
    SetLocalPosition(_parent != nullptr ? _parent->InverseTransformPoint(p) : p);
}

// Multiplies each ancestor's local rotation on the left, up to the root. It reads the quaternions
// and not the matrix, so scale has no influence.
Quaternion Transform::Rotation() const {
    Quaternion q = _localRotation;
    for (const Transform* t = _parent; t != nullptr; t = t->_parent) q = t->_localRotation * q;
    return q;
}

void Transform::SetRotation(Quaternion q) {
    SetLocalRotation(_parent != nullptr ? Quaternion::Inverse(_parent->Rotation()) * q : q);
}

Vector3 Transform::LossyScale() const {
    Vector3 s = _localScale;
    for (const Transform* t = _parent; t != nullptr; t = t->_parent) s = Vector3::Scale(t->_localScale, s);
    return s;
}

const Matrix4x4& Transform::LocalToWorldMatrix() const {
    if (_dirty) {
        const Matrix4x4 local = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
        // The recursion cleans the ancestors before this node, which keeps the rule that lets
        // MarkDirty stop early.
        _localToWorld = _parent != nullptr ? _parent->LocalToWorldMatrix() * local : local;
        _dirty = false;
    }
    return _localToWorld;
}

void Transform::MarkDirty() {
    // A clean node always has a clean parent, so a dirty node's subtree is dirty already.
    if (_dirty) return;
    _dirty = true;
    for (Transform* c : _children) c->MarkDirty();
}

// Turns the offset from the point, then the orientation by the same q. An object at (1, 0, 0)
// turned 180 degrees about the y axis through the origin ends at (-1, 0, 0).
void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    const Quaternion q = Quaternion::AngleAxis(degrees, axis);
    SetPosition(point + q * (Position() - point));
    SetRotation(q * Rotation());
}

std::vector<Transform*>& Transform::SiblingList() const {
    return _parent != nullptr ? _parent->_children : GetGameObject().GetScene()._roots;
}

// Leaves _parent as it was, so the caller must relink the node. Does nothing when the list does
// not hold it.
void Transform::DetachFromParent() {
    auto& list = SiblingList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    // A cycle would make the loops that follow _parent to the root run forever.
    if (parent == this || (parent != nullptr && parent->IsChildOf(*this))) {
        Log::Error("SetParent: \"{}\" cannot become a child of its own subtree", Name());
        return;
    }
    // Read before any unlinking: the world pose depends on the current parent.
    const Vector3 worldPos = Position();
    const Quaternion worldRot = Rotation();
    const Vector3 worldScale = LossyScale();
    if (parent != nullptr && &parent->GetGameObject().GetScene() != &GetGameObject().GetScene()) {
        // Joining a parent in another scene moves the whole subtree there.
        DetachFromParent();
        // With _parent cleared, SiblingList means the scene's roots, so the second
        // DetachFromParent below no longer looks among the old parent's children.
        _parent = nullptr;
        parent->GetGameObject().GetScene().Adopt(GetGameObject());
    }

    DetachFromParent();
    _parent = parent;
    SiblingList().push_back(this);
    _dirty = false;  // force MarkDirty to walk the subtree
    MarkDirty();

    if (keepWorld) {
        // Expresses the saved world pose relative to the new parent: world scale 2 under a parent
        // scale of 4 becomes local 0.5. A parent axis scaled to 0 gives 0 instead of a division by
        // zero.
        const Vector3 ps = parent != nullptr ? parent->LossyScale() : Vector3::One();
        _localRotation = parent != nullptr ? Quaternion::Inverse(parent->Rotation()) * worldRot : worldRot;
        _localScale = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                       ps.z != 0 ? worldScale.z / ps.z : 0};
        _localPosition = parent != nullptr ? parent->InverseTransformPoint(worldPos) : worldPos;
        MarkDirty();
    }
    OnLocalPositionAssigned();
    NotifyChildrenRectChanged();
    GetGameObject().RefreshHierarchyState();
}

int Transform::GetSiblingIndex() const {
    const auto& list = SiblingList();
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

// The index counts positions after this node is taken out. In A, B, C, moving A to 2 leaves B, C
// and inserts at the end: B, C, A. Values out of range are clamped.
void Transform::SetSiblingIndex(int index) {
    auto& list = SiblingList();
    DetachFromParent();
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

// The size still counts this node, so the index is one past the last valid place and the clamp
// brings it back.
void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(SiblingList().size())); }

// A node counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->_parent) {
        if (t == &ancestor) return true;
    }
    return false;
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->_parent != nullptr) t = t->_parent;
    return *t;
}

// Matches the part before the first "/" here and hands the rest to the child. When the rest is
// missing below one match, the search goes on with the next sibling of the same name.
Transform* Transform::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* c : _children) {
        if (c->IsDestroying() || c->GetGameObject().IsDestroying() || c->Name() != head) continue;
        if (slash == std::string_view::npos) return c;
        if (Transform* found = c->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

int Transform::Depth() const {
    int depth = 0;
    for (const Transform* t = _parent; t != nullptr; t = t->_parent) ++depth;
    return depth;
}

// Loops by index and rereads the size, so a hook that changes the list leaves no dangling
// iterator.
void Transform::NotifyChildrenRectChanged() {
    for (size_t i = 0; i < _children.size(); ++i) _children[i]->OnParentRectChanged();
}

}  // namespace jigsaw
