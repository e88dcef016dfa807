// The game scene's entry: turns the stored choice (picture, difficulty, new game or continue) into a
// board. It cleans up saves of another difficulty, asks the scene's generator to build the board from
// the grid cut while loading, builds the picture and table-cloth backgrounds, hands them to the game
// and enables it. The piece images go with the scene unless a mode switch reloads it.
#pragma once

#include <functional>
#include <string>

#include "board/PuzzleController.h"
#include "board/PuzzleGenerator_Runtime.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tasks/Task.h"

namespace jigsaw {

// What the generation entry needs of the game that plays the board (the game controller).
class IGenerationTarget {
public:
    virtual ~IGenerationTarget() = default;
    virtual int HintLimit() const = 0;
    virtual void SetPlaying(bool enabled) = 0;
    // Destroys the current board and background objects, if any.
    virtual void DestroyBoard() = 0;
    virtual void SetBoard(Ref<PuzzleController> board) = 0;
    virtual void SetBackground(Ref<SpriteRenderer> background) = 0;
    virtual void SetTableCloth(Ref<SpriteRenderer> tableCloth) = 0;
    virtual TexturePtr TableClothPicture() const = 0;
};

class RuntimeGeneration : public Component {
public:
    static constexpr const char* GeneratorTag = "PuzzleRuntimeController";

    // Settings.
    TexturePtr image;
    bool generateBackground = true;
    bool clearOldSaves = true;
    std::string pathToImage;
    Ref<PuzzleGenerator_Runtime> puzzleGenerator;
    Ref<Component> gameController;  // implements IGenerationTarget

    // Reached in later folders: analytics and the ad scheduler's game count. Empty hooks are skipped.
    std::function<void(int difficulty, const std::string& picture)> onContinueChosen;
    std::function<void(int difficulty, const std::string& picture)> onNewChosen;
    std::function<void(int difficulty, const std::string& picture)> onPuzzleStarted;
    std::function<void()> onGameStartCounted;

    void ContinuePuzzle();
    void StartNewPuzzle();
    void GeneratePuzzle();
    void SetRows(float n);
    void SetCols(float n);

protected:
    // Runs once the scene has wired the settings (the first frame).
    void Start() override;
    void OnDestroy() override;

private:
    Task<> StartPuzzleWhenReady();
    IGenerationTarget* Target() const;
    static void DeleteBoardKeys(const std::string& saveKey);
};

}  // namespace jigsaw
