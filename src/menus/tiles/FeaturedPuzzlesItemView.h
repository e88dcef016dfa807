// A big tile of the main list's featured carousel: today's date, the picture with a play button, or a
// collection with its name and finished count. It follows the carousel's motion, not the list's.
#pragma once

#include <string>

#include "menus/tiles/FeatureType.h"
#include "menus/tiles/PuzzleItemView.h"

namespace jigsaw {

struct FeaturedParts {
    Ref<GameObject> featuredView;
    Ref<Text> dateText;
    Ref<GameObject> featurePanel;
    Ref<Text> featureLabel;
    Ref<GameObject> playView;
    Ref<GameObject> collectionView;
    Ref<Text> collectionTitle;
    Ref<Text> collectionCount;
    Ref<Image> collectionPreviewImage;
};

class FeaturedPuzzlesItemView : public PuzzleItemView {
public:
    // Today as the "M" pattern of en-US: "December 25".
    static std::string TodayText();

    void SetFeaturedParts(FeaturedParts parts, FeatureType type, bool showDate);
    FeatureType GetFeatureType() const { return _featureType; }
    RectTransform* ItemRect() const;

    void UpdateViews(const ModelPtr& entry) override;
    void AddLoadedTextureToCollection(TexturePtr texture) override;
    void OnClick() override;

protected:
    void ListenToEvents() override;
    void StopListeningToEvents() override;
    bool IsBigTexture() const override { return _isBigTexture; }
    bool AcceptsTexture(const std::string& name, bool big) const override;
    bool FollowsVerticalList() const override { return false; }

private:
    void OnCarouselVelocity(ScrollRect* scroll);
    bool IsCollection() const;
    FeatureType ShownType() const;

    FeaturedParts _featured;
    FeatureType _featureType = FeatureType::DAILY;
    bool _showDate = true;
    bool _isBigTexture = false;
};

}  // namespace jigsaw
