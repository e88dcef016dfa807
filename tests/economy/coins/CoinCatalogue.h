// A small catalogue for the coin tests. Collection "winter" (coins) holds four coin pictures, one of
// them already bought, and a free one; "duo" holds one locked coin picture and an advert one.
#pragma once

#include <memory>

#include "content/catalogue/PuzzleModel.h"
#include "content/config/ConfigJson.h"
#include "platform/store/PreferenceStore.h"

namespace jigsaw::test {

inline std::unique_ptr<PuzzleModel> BuildCoinCatalogue() {
    static constexpr const char* puzzles = R"({"textures": [
        {"id": "w0.jpg", "state": 4}, {"id": "w1.jpg", "state": 4}, {"id": "w2.jpg", "state": 4},
        {"id": "w3.jpg", "state": 4}, {"id": "bought.jpg", "state": 4}, {"id": "free.jpg", "state": 0},
        {"id": "d0.jpg", "state": 4}, {"id": "ad.jpg", "state": 1}]})";
    static constexpr const char* collections = R"({"collections": [
        {"id": "winter", "collection_name": "Winter", "state": 4, "textures": [{"id": "w0.jpg"}, {"id": "w1.jpg"},
            {"id": "w2.jpg"}, {"id": "w3.jpg"}, {"id": "bought.jpg"}, {"id": "free.jpg"}]},
        {"id": "duo", "collection_name": "Duo", "state": 4, "textures": [{"id": "d0.jpg"}, {"id": "ad.jpg"}]}]})";
    PreferenceStore::Main().SetInt("TextureStorage_bought.jpg_Unlocked", 1);
    auto d = std::make_shared<CatalogueDescriptors>();
    d->SetData(ConfigJson::TryDeserialize<RemotePuzzleTexturesConfig>(puzzles), std::nullopt, std::nullopt,
               ConfigJson::TryDeserialize<RemoteCollectionsTexturesConfig>(collections));
    auto model = std::make_unique<PuzzleModel>(d);
    model->UpdatePuzzlesData(20261223);
    model->UpdateCollectionsData();
    return model;
}

inline PuzzleModel::ModelPtr FindCollection(const PuzzleModel& model, const char* name) {
    for (const auto& c : const_cast<PuzzleModel&>(model).GetCollectionsData())
        if (c->Name == name) return c;
    return nullptr;
}

}  // namespace jigsaw::test
