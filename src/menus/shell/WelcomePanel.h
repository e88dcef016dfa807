// The "welcome back" dialog: the picture of an unfinished puzzle, its placed pieces ("12/36") and a
// progress bar; continue resumes it through the loading controller, close and "more puzzles" hide it.
// Interactive objects: WelcomeContinueButton, WelcomeCloseButton, WelcomeMorePuzzlesButton.
#pragma once

#include <string>

#include "gameplay/screens/ButtonBindings.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Component.h"

namespace jigsaw {

class Button;
class GameObject;
class Image;
class LoadingImageController;
class PopupAnimation;
class Slider;
class Text;
class Transform;

class WelcomePanel : public Component {
public:
    // Builds the dialog stretched over parent, hidden.
    static WelcomePanel& Build(Transform& parent, LoadingImageController* loading);

    void Show(const std::string& textureName, int difficulty, int progress, const TexturePtr& texture, int allPieces,
              int readyPieces);
    void Hide();
    bool IsShown() const;

    const std::string& TextureName() const { return _textureName; }
    int Difficulty() const { return _difficulty; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Continue();

    Ref<Button> continueBtn;
    Ref<Button> closeBtn;
    Ref<Button> morePuzzlesBtn;
    Ref<Text> puzzlesCountText;
    Ref<Slider> puzzlesSlider;
    Ref<Image> puzzleImage;
    Ref<GameObject> loadingImage;
    Ref<GameObject> continueText;
    Ref<GameObject> continueIcon;
    Ref<PopupAnimation> _popupAnimation;
    Ref<LoadingImageController> _loadingImageController;
    int _difficulty = 0;
    std::string _textureName;
    ButtonBindings _bindings;
};

}  // namespace jigsaw
