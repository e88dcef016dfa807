// The win screen's picture side: the finished picture, up to two pictures offered to play next (a
// locked one shows its lock) and the way back to the menu. The game controller calls UpdateWinScreen
// while finishing, then Show after its wait; the screen's buttons call OnNextPuzzleClick(slot) and
// OnMorePuzzleClick; the back key on the shown screen goes to the menu like its menu button. From creation on it also preloads an interstitial once a board passes 80 %.
#pragma once

#include <string>
#include <vector>

#include "content/catalogue/PuzzleModel.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tasks/Task.h"

namespace jigsaw {

class GameObject;
class Image;
class PopupAnimation;
class Text;

struct MorePuzzleDescriptor {
    Ref<GameObject> view;
    Ref<GameObject> lockView;
    Ref<Image> image;
};

class WinController : public Component {
public:
    static constexpr int PRELOAD_PROGRESS = 80;

    void Setup(Image& imagePuzzleDone, std::vector<MorePuzzleDescriptor> slots, Text* rewardText,
               PopupAnimation* popupAnimation);

    void UpdateWinScreen();
    void Show();
    void OnNextPuzzleClick(int slot);
    void OnMorePuzzleClick();

    const PuzzleModel::ModelList& NextPuzzles() const { return nextPuzzles; }
    const std::vector<MorePuzzleDescriptor>& Slots() const { return _morePuzzleDescriptors; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowFinishedPicture(const std::string& pictureId);
    void FillSlots();
    void OnTextureDownloaded(std::string id, bool isBig, TexturePtr texture);
    void OnProgressChange(int progress, const std::string& puzzleName);
    void StopListeningDownloads();
    Task<> LoadMenu();
    Task<> ShowInterstitial();

    std::vector<MorePuzzleDescriptor> _morePuzzleDescriptors;
    Ref<Image> imagePuzzleDone;
    Ref<Text> _rewardText;
    Ref<PopupAnimation> _popupAnimation;
    PuzzleModel::ModelList nextPuzzles;
    int _arrivedOffers = 0;
    bool _listensDownloads = false;
    bool _leaving = false;  // the way to the menu has begun; a second back or tap must not start another
};

}  // namespace jigsaw
