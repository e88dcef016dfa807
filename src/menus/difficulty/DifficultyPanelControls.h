// What the difficulty panel's view builder hands the panel: its pictures, the size list and its cells,
// the captions and the controls.
#pragma once

#include <vector>

#include "platform/scene/Ref.h"

namespace jigsaw {

class Button;
class GameObject;
class Image;
class PictureCreditLine;
class SnappingList;
class Text;
class Toggle;

// One size cell: its face (tinted when selected), its texts and its tap area.
struct DifficultyCellView {
    Ref<Image> face;
    Ref<Text> pieces;
    Ref<Text> caption;
    Ref<Text> reward;
    Ref<GameObject> rewardRow;
    Ref<Button> button;
};

struct DifficultyPanelControls {
    Ref<Image> preview;
    Ref<Image> gridPreview;
    Ref<GameObject> previewPlaceholder;  // shown while no picture has arrived
    Ref<PictureCreditLine> creditLine;   // who took the picture, for photos
    Ref<SnappingList> list;
    std::vector<DifficultyCellView> cells;
    Ref<GameObject> rewardCaption;
    Ref<GameObject> rotationRow;
    Ref<Toggle> rotationToggle;
    Ref<GameObject> rotationOffIndicator;
    Ref<Button> backButton;
    Ref<Button> playButton;
};

}  // namespace jigsaw
