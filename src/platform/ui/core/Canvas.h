// A UI root drawn as one source of the merged draw list. A root canvas is sized in canvas units
// (reference 1080 x 1920, matched to the screen by width or height) and placed in world space in front
// of the camera so that canvas units map to screen pixels: sprites under UI objects and the UI share
// one world, and conversions between them are exact. A canvas under another canvas draws its own
// subtree with its own sorting order.
#pragma once

#include <vector>

#include "platform/core/Vector2.h"
#include "platform/render/RenderSource.h"
#include "platform/ui/core/UiBatcher.h"
#include "platform/ui/core/UiBehaviour.h"

namespace jigsaw {

// How a root canvas meets the screen: by a fixed blend of width and height, or expanded so that the
// whole reference area shows (matched by width on screens narrower than it, by height on wider ones).
enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

class Canvas : public UiBehaviour, public RenderSource {
public:
    static constexpr Vector2 DefaultReferenceResolution{1080.0f, 1920.0f};

    // Screen pixels per canvas unit: exp(lerp(log(w / refW), log(h / refH), match)).
    static float ComputeScaleFactor(Vector2 screen, Vector2 reference, float matchWidthOrHeight);

    int SortingOrder() const override { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    float SortingDepth() const override;
    std::uint64_t CreationOrder() const override { return InstanceId(); }
    bool IsVisible() const override { return IsActiveAndEnabled(); }
    void Draw(DrawContext& context) override;

    Vector2 ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(Vector2 r) { _referenceResolution = r; }
    // 0 matches the width, 1 the height; any value between blends them. Safe to tween.
    float MatchWidthOrHeight() const { return _match; }
    void SetMatchWidthOrHeight(float m) { _match = m < 0 ? 0 : (m > 1 ? 1 : m); }
    // World z of the canvas plane (root canvases only).
    float PlaneZ() const { return _planeZ; }
    void SetPlaneZ(float z) { _planeZ = z; }
    float ScaleFactor() const;
    ScreenMatchMode MatchMode() const { return _matchMode; }
    void SetMatchMode(ScreenMatchMode mode) { _matchMode = mode; }
    // The match UpdatePlacement uses for a screen of that size: the fixed one, or the expanding one.
    float EffectiveMatch(Vector2 screen) const;

    // Hit testing of this canvas (its UiRaycaster); off means clicks go through it.
    bool IsRaycasterEnabled() const { return _raycasterEnabled; }
    void SetRaycasterEnabled(bool on) { _raycasterEnabled = on; }

    bool IsRootCanvas() const;
    Canvas& RootCanvas();
    // Sizes and places a root canvas for the current screen view; cheap when nothing changed.
    void UpdatePlacement();
    int LastDrawCalls() const { return _batcher.DrawCalls(); }

    // Enabled canvases, root and nested.
    static const std::vector<Canvas*>& ActiveCanvases();

    std::uint8_t Roles() const override { return RoleCanvas; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void DrawNode(RectTransform& rect, float alpha, bool isOwnRoot);
    float InheritedAlpha() const;

    int _sortingOrder = 0;
    Vector2 _referenceResolution = DefaultReferenceResolution;
    float _match = 0.0f;
    ScreenMatchMode _matchMode = ScreenMatchMode::MatchWidthOrHeight;
    float _planeZ = 0.0f;
    float _scaleFactor = 1.0f;
    float _drawScale = 1.0f;  // scale factor of the draw in progress
    bool _raycasterEnabled = true;
    UiBatcher _batcher;
};

}  // namespace jigsaw
