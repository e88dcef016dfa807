/*
 * Construction and unlocking of a menu entry; the shorter constructor delegates to the longer one
 * with the type Puzzle.
 */
#include "content/catalogue/TextureModel.h"

#include <utility>

namespace jigsaw {

TextureModel::TextureModel(std::string name, std::string title, int state, bool isUnlocked, bool specialPieceConfig)
    : TextureModel(std::move(name), std::move(title), state, isUnlocked, TextureType::Puzzle, specialPieceConfig) {}

TextureModel::TextureModel(std::string name, std::string title, int state, bool isUnlocked, TextureType type,
                           bool specialPieceConfig)
    : Name(std::move(name)),
      Title(std::move(title)),
      State(state),
      SpecialPieceConfig(specialPieceConfig),
      Type(type),
      IsUnlocked(isUnlocked) {}

void TextureModel::Unlock() {
    // The flag is set before the event is raised, so listeners that look at the model already see
    // it open.
    IsUnlocked = true;
    Unlocked.Invoke();
}

}  // namespace jigsaw
