// Scene tests of the picture lists: a 1080 x 1920 menu canvas in the active scene on the simulated
// clock, the real store in a temporary folder, the process catalogue filled from descriptors made
// here (with previews already in memory, so no host is needed), the event bus, a recording analytics
// and the state popup and unlock screens to route to. Frames run like the engine's; taps and drags
// go through the real input path.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/catalogue/PuzzleModel.h"
#include "content/catalogue/RemoteTexturesConfigs.h"
#include "core/MenuListType.h"
#include "menus/list/PuzzlesSelectionPanel.h"
#include "platform/scene/Scene.h"
#include "support/ScopedMainStore.h"
#include "support/ui/SoftwareDrawContext.h"

namespace jigsaw::test {

struct CatalogueSpec {
    int pictures = 12;
    std::vector<int> lockedPictures;  // indices of pictures for coins
    int collections = 0;
    int picturesPerCollection = 3;
    int categories = 0;
};

inline CatalogueSpec Spec(int pictures, int collections = 0, int categories = 0, std::vector<int> locked = {}) {
    CatalogueSpec spec;
    spec.pictures = pictures;
    spec.collections = collections;
    spec.categories = categories;
    spec.lockedPictures = std::move(locked);
    return spec;
}

class PuzzleListFixture : public ::testing::Test {
protected:
    static constexpr int Width = 1080, Height = 1920;

    void SetUp() override;
    void TearDown() override;

    static std::string PictureId(int i);
    static std::string CollectionId(int i);
    // Fills the process catalogue; previews are put on every entry.
    void MakeCatalogue(const CatalogueSpec& spec);
    // Stores a game in progress at d x d (before the catalogue is made, which reads it).
    void StoreProgress(const std::string& id, int d, int percent);
    PuzzlesSelectionPanel& BuildPanel(MenuListType type);

    Scene& ActiveScene();
    void Frame(const std::function<void()>& inject = {});
    void Frames(int n);
    void Tap(const std::string& name);
    void Drag(Vector2 from, Vector2 to, int steps = 12);
    SoftwareDrawContext& Screenshot(const std::string& fileName);
    // Analytics event ids sent so far.
    const std::vector<std::string>& SentEvents() const;
    bool WasSent(std::string_view id) const;

    ScopedMainStore store;
    Transform* canvas = nullptr;
    std::unique_ptr<SoftwareDrawContext> draw;
    TexturePtr preview;
};

}  // namespace jigsaw::test
