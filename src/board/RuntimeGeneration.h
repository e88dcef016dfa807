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

    // Reached in later folders (analytics, the ad scheduler's game count, the rotation choice); filled
    // once at start-up for every game scene. Empty hooks are skipped.
    struct Hooks {
        static inline std::function<void(int difficulty, const std::string& picture)> onContinueChosen;
        static inline std::function<void(int difficulty, const std::string& picture)> onNewChosen;
        // The puzzle is on screen: the started and loaded events.
        static inline std::function<void(int difficulty, const std::string& picture)> onPuzzleStarted;
        static inline std::function<void()> onGameStartCounted;
        // Whether the player asked for rotated pieces for this picture; handed to the generator.
        static inline std::function<bool(const std::string& picture)> isRotationForced;

        static void Reset() {
            onContinueChosen = nullptr;
            onNewChosen = nullptr;
            onPuzzleStarted = nullptr;
            onGameStartCounted = nullptr;
            isRotationForced = nullptr;
        }
    };
    // How long after the scene starts the last unlocked picture is forgotten (at once with the
    // loading-performance switch), so its start skipped the interstitial only this once.
    static constexpr float ForgetUnlockedAfterSeconds = 1.0f;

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
    Task<> ForgetLastUnlockedPuzzle();
    IGenerationTarget* Target() const;
    static void DeleteBoardKeys(const std::string& saveKey);
};

}  // namespace jigsaw
