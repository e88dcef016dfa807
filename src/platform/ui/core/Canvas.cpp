/*
 * Places root canvases in front of the camera and draws each canvas's tree of rect transforms.
 * UpdatePlacement derives a scale factor from the screen and reference sizes, and from it the
 * root's size and world scale; nested canvases read the factor of their root. Draw walks the tree
 * depth first, carrying alpha down and feeding meshes and clips to a batcher between its Begin and
 * End.
 */
#include "platform/ui/core/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/scene/RectTransform.h"
#include "platform/ui/core/CanvasGroup.h"
#include "platform/ui/core/Graphic.h"
#include "platform/ui/core/UiSystem.h"

namespace jigsaw {

namespace {
std::vector<Canvas*>& Canvases() {
    static std::vector<Canvas*> list;
    return list;
}
}  // namespace

float Canvas::ComputeScaleFactor(Vector2 screen, Vector2 reference, float match) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1.0f;
    // Blending the logarithms gives a weighted geometric mean of the two ratios, so one side
    // doubled and the other halved cancel out at match 0.5. With ratios 2 and 1 and match 0.5 the
    // result is about 1.41, where a plain average gives 1.5.
    const float lw = std::log(screen.x / reference.x);
    const float lh = std::log(screen.y / reference.y);
    return std::exp(lw + (lh - lw) * match);
}

const std::vector<Canvas*>& Canvas::ActiveCanvases() { return Canvases(); }

void Canvas::Awake() {
    UiSystem::Install();
    // Centred, because UpdatePlacement sets the position to the camera's x and y.
    if (IsRootCanvas()) GetRectTransform().SetPivot({0.5f, 0.5f});
    UpdatePlacement();
}

void Canvas::OnEnable() {
    auto& list = Canvases();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
    RenderRegistry::Register(this);
}

void Canvas::OnDisable() {
    std::erase(Canvases(), this);
    RenderRegistry::Unregister(this);
}

float Canvas::SortingDepth() const { return GetTransform().Position().z; }

bool Canvas::IsRootCanvas() const {
    for (const Transform* t = GetTransform().Parent(); t != nullptr; t = t->Parent()) {
        const auto* c = t->GetGameObject().GetComponent<Canvas>();
        // Disabled ancestors do not count, so toggling a parent canvas can turn this one into a
        // root or back.
        if (c != nullptr && c->IsEnabled()) return false;
    }
    return true;
}

Canvas& Canvas::RootCanvas() {
    Canvas* root = this;
    for (Transform* t = GetTransform().Parent(); t != nullptr; t = t->Parent()) {
        auto* c = t->GetGameObject().GetComponent<Canvas>();
        if (c != nullptr && c->IsEnabled()) root = c;
    }
    return *root;
}

float Canvas::ScaleFactor() const {
    return IsRootCanvas() ? _scaleFactor : const_cast<Canvas*>(this)->RootCanvas()._scaleFactor;
}

float Canvas::EffectiveMatch(Vector2 screen) const {
    if (_matchMode == ScreenMatchMode::MatchWidthOrHeight) return _match;
    if (screen.x <= 0 || screen.y <= 0 || _referenceResolution.x <= 0 || _referenceResolution.y <= 0) return _match;
    // Wider than the reference: the height is the tighter side.
    return screen.x * _referenceResolution.y > screen.y * _referenceResolution.x ? 1.0f : 0.0f;
}

void Canvas::UpdatePlacement() {
    if (!IsRootCanvas()) return;
    const ScreenView& view = UiScreen::Current();
    _scaleFactor = ComputeScaleFactor(view.size, _referenceResolution, EffectiveMatch(view.size));
    RectTransform& rt = GetRectTransform();
    const Vector2 size = view.size / _scaleFactor;
    if (!(rt.SizeDelta() == size)) rt.SetSizeDelta(size);
    // Size times k is the screen size in world units, as the scale factor cancels out: 540 pixels
    // at factor 0.5 are 1080 units of half a pixel each.
    const float k = view.WorldUnitsPerPixel() * _scaleFactor;
    const Vector3 scale{k, k, k};
    if (!(rt.LocalScale() == scale)) rt.SetLocalScale(scale);
    const Vector3 position{view.cameraPosition.x, view.cameraPosition.y, _planeZ};
    if (!(rt.Position() == position)) rt.SetPosition(position);
}

// Starts at the parent because DrawNode applies this canvas's own group. A group that ignores its
// parents still counts itself, then ends the climb.
float Canvas::InheritedAlpha() const {
    float alpha = 1.0f;
    for (const Transform* t = GetTransform().Parent(); t != nullptr; t = t->Parent()) {
        const auto* g = t->GetGameObject().GetComponent<CanvasGroup>();
        if (g == nullptr || !g->IsEnabled()) continue;
        alpha *= g->Alpha();
        if (g->IsIgnoringParentGroups()) break;
    }
    return alpha;
}

void Canvas::Draw(DrawContext& context) {
    UiSystem::PrepareDraw();
    _drawScale = ScaleFactor();
    _batcher.Begin(context, UiScreen::Current());
    DrawNode(GetRectTransform(), IsRootCanvas() ? 1.0f : InheritedAlpha(), true);
    _batcher.End();
}

void Canvas::DrawNode(RectTransform& rt, float alpha, bool isOwnRoot) {
    GameObject& go = rt.GetGameObject();
    if (!go.IsActiveInHierarchy()) return;
    Graphic* graphic = nullptr;
    bool mask = false;
    const auto& components = go.Components();
    for (size_t i = 1; i < components.size(); ++i) {
        auto* ui = dynamic_cast<UiBehaviour*>(components[i].get());
        if (ui == nullptr || !ui->IsEnabled() || ui->IsDestroying()) continue;
        const std::uint8_t roles = ui->Roles();
        // A disabled nested canvas was skipped above, so its content is drawn as part of this one.
        if ((roles & RoleCanvas) != 0 && !isOwnRoot) return;  // it draws itself in its own order
        if ((roles & RoleCanvasGroup) != 0) alpha *= static_cast<CanvasGroup*>(ui)->Alpha();
        if ((roles & RoleGraphic) != 0 && graphic == nullptr) graphic = static_cast<Graphic*>(ui);
        if ((roles & RoleMask) != 0) mask = true;
    }
    // Children start from this alpha, so the whole subtree is dropped. The return has to come
    // before PushClip, or the clip would never be popped.
    if (alpha <= 0.002f) return;
    if (mask) _batcher.PushClip(rt);
    if (graphic != nullptr) {
        const Color c = graphic->GetColor() * graphic->GetTint();
        _batcher.Add(graphic->GetMesh(_drawScale), rt.LocalToWorldMatrix(), c.WithAlpha(c.a * alpha),
                     graphic->GetBlendMode());
    }
    for (int i = 0; i < rt.ChildCount(); ++i) {
        if (auto* child = dynamic_cast<RectTransform*>(&rt.GetChild(i))) DrawNode(*child, alpha, false);
    }
    if (mask) _batcher.PopClip();
}

}  // namespace jigsaw
