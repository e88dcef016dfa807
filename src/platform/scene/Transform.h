// Position, rotation and scale of a GameObject in one hierarchy shared by sprites and UI.
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Matrix4x4.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"
#include "platform/scene/Component.h"

namespace jigsaw {

class Transform : public Component {
public:
    Transform() = default;
    Transform(const Transform& other);
    ~Transform() override;

    // Local pose, relative to the parent.
    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 p);
    Quaternion LocalRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion q);
    Vector3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 deg) { SetLocalRotation(Quaternion::Euler(deg)); }
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 s);

    // World pose.
    Vector3 Position() const { return LocalToWorldMatrix().GetPosition(); }
    void SetPosition(Vector3 p);
    Quaternion Rotation() const;
    void SetRotation(Quaternion q);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 deg) { SetRotation(Quaternion::Euler(deg)); }
    // World scale as a product of local scales (exact without rotated non-uniform parents).
    Vector3 LossyScale() const;

    const Matrix4x4& LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }
    Vector3 TransformPoint(Vector3 local) const { return LocalToWorldMatrix().MultiplyPoint(local); }
    Vector3 InverseTransformPoint(Vector3 world) const { return WorldToLocalMatrix().MultiplyPoint(world); }
    Vector3 TransformVector(Vector3 local) const { return LocalToWorldMatrix().MultiplyVector(local); }
    Vector3 InverseTransformVector(Vector3 world) const { return WorldToLocalMatrix().MultiplyVector(world); }
    Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }

    void Translate(Vector3 worldDelta) { SetPosition(Position() + worldDelta); }
    // Turns the object about an axis through a world point (position and rotation both change).
    void RotateAround(Vector3 point, Vector3 axis, float degrees);

    // Hierarchy.
    Transform* Parent() const { return _parent; }
    // keepWorld keeps the world pose; otherwise the local pose is kept.
    void SetParent(Transform* parent, bool keepWorld = true);
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Transform& GetChild(int index) const { return *_children.at(static_cast<size_t>(index)); }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;
    Transform& Root();
    // A direct child by name, or a path of names separated by "/"; nullptr when missing.
    Transform* Find(std::string_view path) const;
    int Depth() const;

protected:
    // Hooks for RectTransform: the local position was set directly, or the parent's rectangle changed.
    virtual void OnLocalPositionAssigned() {}
    virtual void OnParentRectChanged() {}
    void SetLocalPositionRaw(Vector3 p);
    // Instantiate copies the pose (and for UI the layout values) from the original.
    virtual void CopyPoseFrom(const Transform& other);
    void NotifyChildrenRectChanged();

private:
    friend class GameObject;
    friend class Scene;
    void MarkDirty();
    void DetachFromParent();
    std::vector<Transform*>& SiblingList() const;

    Vector3 _localPosition;
    Quaternion _localRotation;
    Vector3 _localScale = Vector3::One();
    Transform* _parent = nullptr;        // hierarchy links, maintained by this class only
    std::vector<Transform*> _children;
    mutable Matrix4x4 _localToWorld;
    mutable bool _dirty = true;
};

}  // namespace jigsaw
