// Development gallery of the picture cache: a grid with the preview of every catalogue picture,
// requested through TexturesController like the menus do. Each cell shows its picture once it has
// arrived, a spinner while it is on its way, and the failure while a download keeps failing.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/Texture2D.h"
#include "platform/scene/Ref.h"
#include "platform/ui/lists/RecyclingGridList.h"

namespace jigsaw {

class Text;

class ImageLoader : public RecyclingGridList {
public:
    enum class PreviewState { Loading, Loaded, Failed };

    struct Preview {
        std::string id;
        PreviewState state = PreviewState::Loading;
        TexturePtr texture;
    };

    // Takes the catalogue's picture ids (again) and binds the grid; the opener calls it first.
    void Refresh();
    const std::vector<Preview>& Previews() const { return _previews; }
    int CountOf(PreviewState state) const;
    void SetInfoText(Text* info);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    std::unique_ptr<CellViewsHolder> CreateCellViewsHolder() override;
    void UpdateCellViewsHolder(CellViewsHolder& cell) override;
    void OnBeforeRecycleOrDisableCellViewsHolder(CellViewsHolder& cell) override;
    std::unique_ptr<CellGroupViewsHolder> GetNewCellGroupViewsHolder(int rowIndex) override;

private:
    void ReadCatalogue();
    void OnTextureDownloaded(std::string id, bool isBig, TexturePtr texture);
    void OnTextureDownloadFailed(std::string id, bool isBig, bool aborted);
    void RebindCell(int index);
    void ShowInfo();

    std::vector<Preview> _previews;
    std::unordered_map<std::string, int> _indexById;
    Ref<Text> _info;
};

}  // namespace jigsaw
