// A picture tile of a collection detail list: a coin picture still locked shows its price instead of
// the lock (with coins on).
#pragma once

#include "menus/tiles/PuzzleItemView.h"

namespace jigsaw {

class CollectionDetailPuzzleItemView : public PuzzleItemView {
public:
    void AddLoadedTextureToCollection(TexturePtr texture) override;
};

}  // namespace jigsaw
