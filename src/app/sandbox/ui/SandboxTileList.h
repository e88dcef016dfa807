// The sandbox's long list: 10,000 rows, mostly pairs of picture tiles, with a section header every
// few rows (a second row kind with its own height, measured after binding).
#pragma once

#include <memory>
#include <vector>

#include "platform/render/Texture2D.h"
#include "platform/ui/lists/RecyclingList.h"

namespace jigsaw {

class Button;
class Image;
class Text;

class SandboxTileList : public RecyclingList {
public:
    static constexpr int RowCount = 10000;
    static constexpr int HeaderEvery = 8;

    // Index of the last tile tapped, -1 before any.
    int LastTappedTile() const { return _lastTapped; }
    int BindCount() const { return _binds; }

protected:
    void Awake() override;
    std::unique_ptr<ViewsHolder> CreateViewsHolder(int itemIndex) override;
    void UpdateViewsHolder(ViewsHolder& holder) override;
    int ItemKind(int index) const override { return index % HeaderEvery == 0 ? 1 : 0; }

private:
    std::vector<TexturePtr> _pictures;
    int _lastTapped = -1;
    int _binds = 0;
};

}  // namespace jigsaw
