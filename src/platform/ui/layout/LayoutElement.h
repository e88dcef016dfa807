// Overrides the layout sizes of its object (priority 1), or takes it out of its parent's layout.
#pragma once

#include "platform/ui/core/UiBehaviour.h"
#include "platform/ui/layout/LayoutInterfaces.h"

namespace jigsaw {

// Every size starts without an opinion, so a newly added element changes nothing until a value is
// set. Zero is an opinion: a preferred width of 0 at priority 1 beats another element's 80 at
// priority 0, though the result is still raised to the object's min.
class LayoutElement : public UiBehaviour, public ILayoutElement, public ILayoutIgnorer {
public:
    bool IgnoreLayout() const override { return _ignoreLayout; }
    void SetIgnoreLayout(bool on);
    float MinWidth() const override { return _minWidth; }
    float MinHeight() const override { return _minHeight; }
    float PreferredWidth() const override { return _preferredWidth; }
    float PreferredHeight() const override { return _preferredHeight; }
    float FlexibleWidth() const override { return _flexibleWidth; }
    float FlexibleHeight() const override { return _flexibleHeight; }
    int LayoutPriority() const override { return _priority; }
    // A negative value removes the override.
    void SetMinWidth(float v) { Set(_minWidth, v); }
    void SetMinHeight(float v) { Set(_minHeight, v); }
    void SetPreferredWidth(float v) { Set(_preferredWidth, v); }
    void SetPreferredHeight(float v) { Set(_preferredHeight, v); }
    void SetFlexibleWidth(float v) { Set(_flexibleWidth, v); }
    void SetFlexibleHeight(float v) { Set(_flexibleHeight, v); }
    void SetLayoutPriority(int p) { _priority = p; MarkDirty(); }

protected:
    // Size lookups and IsIgnored skip disabled components, so switching this one on or off can
    // change the layout.
    void OnEnable() override { MarkDirty(); }
    void OnDisable() override { MarkDirty(); }

private:
    // Setting the same value again leaves the layout unmarked, so repeated calls cost no rebuild.
    void Set(float& field, float v) {
        if (field == v) return;
        field = v;
        MarkDirty();
    }
    void MarkDirty();

    bool _ignoreLayout = false;
    float _minWidth = -1, _minHeight = -1;
    float _preferredWidth = -1, _preferredHeight = -1;
    float _flexibleWidth = -1, _flexibleHeight = -1;
    int _priority = 1;
};

}  // namespace jigsaw
