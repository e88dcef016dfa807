// One menu entry: a picture, a category or a collection. Shared by every list that shows it and
// owned by the catalogue; unlocks and progress change it in place.
#pragma once

#include <string>

#include "content/catalogue/TextureType.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/Event.h"

namespace jigsaw {

class TextureModel {
public:
    TextureModel(std::string name, std::string title, int state, bool isUnlocked, bool specialPieceConfig);
    TextureModel(std::string name, std::string title, int state, bool isUnlocked, TextureType type,
                 bool specialPieceConfig);

    // Opens the entry and raises Unlocked, every time (even when already open).
    void Unlock();

    std::string Name;   // id; pictures are found and cached by it
    std::string Title;  // text shown
    int State = 0;      // a TextureAvailabilityState value (unknown values kept as they are)
    bool SpecialPieceConfig = false;
    TextureType Type = TextureType::Puzzle;
    TexturePtr Texture;  // the small preview, set and cleared by the item views
    int Progress = 0;    // percent; 100 finished, 1 to 99 in progress
    int SpecialPuzzlePieceState = 0;
    bool IsDaily = false;
    bool IsUnlocked = false;
    Event<> Unlocked;
};

}  // namespace jigsaw
