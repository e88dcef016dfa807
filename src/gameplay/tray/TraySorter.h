// Orders the pieces tray on the player's request: edges first, by colour (each piece's mean hue, read
// from its own image) or shuffled. The choice is stored per puzzle; the order itself is the tray order
// the board saves, so it survives leaving and continuing and undo takes a sort back like a move.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/PuzzlePiece.h"

namespace jigsaw {

class GameController;

enum class TrayOrder { EdgesFirst = 0, ByColour = 1, Shuffled = 2 };

class TraySorter {
public:
    static constexpr std::string_view PLAYER_PREFS_KEY_TRAY_ORDER = "_TrayOrder";

    // The order chosen last for saveKey's puzzle; nullopt while the tray keeps its own.
    static std::optional<TrayOrder> Stored(const std::string& saveKey);
    // The order a tap picks after this one (edges first after none).
    static TrayOrder Next(std::optional<TrayOrder> order);
    // Material icon of an order.
    static const char* Icon(TrayOrder order);

    // Orders pieces in place; a shuffle draws from seed, so one puzzle shuffles alike.
    static void Sort(std::vector<PuzzlePiecePtr>& pieces, TrayOrder order, unsigned seed);
    // The circular mean hue of a piece's opaque pixels in degrees, weighted by saturation; negative
    // for a piece with hardly any colour.
    static float MeanHue(const PuzzlePiece& piece);

    // Sorts the tray of the game being played (List mode only) and stores the choice and the order.
    static void Apply(GameController& game, TrayOrder order);
};

}  // namespace jigsaw
