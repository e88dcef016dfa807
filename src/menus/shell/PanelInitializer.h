// The menu's start-up step, once per visit of the menu scene: hands over to the tutorial on an early
// launch, otherwise offers the last unfinished puzzle (or a random unfinished one) in the welcome-back
// dialog, once per run, as soon as its full-size picture is in memory.
#pragma once

#include <string>

#include "core/PuzzleGameState.h"
#include "content/catalogue/PuzzleModel.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tasks/Task.h"

namespace jigsaw {

class GameObject;
class LoadingImageController;
class WelcomePanel;

class PanelInitializer : public Component {
public:
    static constexpr int MaxTutorialSessions = 10;
    static constexpr int TutorialDifficulty = 4;
    static constexpr int DefaultDifficulty = 4;

    Ref<GameObject> blockerScreen;

    void Setup(WelcomePanel* welcomePanel, LoadingImageController* loading);

    void StartTutorial();
    Task<> InitNotifications();
    void InitWelcomeBack();
    void OnTextureDownloaded(const std::string& name, bool big, const TexturePtr& texture);

    // The puzzle chosen for the offer (empty when there is none).
    const std::string& OfferedTexture() const { return _textureName; }
    bool CanShowContinue() const { return _canShowContinue; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    bool OfferLastPuzzle();
    void Offer(const std::string& name, const std::string& boardKey, int difficulty, int progress);
    static int FinishedPieces(const std::string& boardKey);

    Ref<WelcomePanel> _welcomePanel;
    std::string _textureName;
    int _progress = 0;
    int _finishedPieces = 0;
    int _allPieces = 0;
    int _difficulty = DefaultDifficulty;
    bool _canShowContinue = false;
    PuzzleModel::ModelPtr _textureModel;
    Ref<LoadingImageController> _loadingImageController;
    int _delay = 300;
    bool _canStartTutorial = false;
    PuzzleGameState _gameState = PuzzleGameState::TutorialLight;
};

}  // namespace jigsaw
