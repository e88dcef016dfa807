/*
 * Computes the tray orders and makes a chosen one take effect. Apply collects the tray's pieces,
 * lets Sort arrange them, stores both the choice and the resulting piece indices under the
 * puzzle's save key, then empties the tray and has the game refill it. Sorting by colour rests on
 * MeanHue, which reads the pixels of each piece's sprite.
 */
#include "gameplay/tray/TraySorter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <unordered_map>

#include "board/PiecePositionsText.h"
#include "board/PuzzleController.h"
#include "board/PuzzlePieceComparer.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/controller/IPiecesTray.h"
#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/PreferenceStore.h"

namespace jigsaw {

namespace {

constexpr float kGrey = 0.08f;  // mean saturation below which a piece counts as colourless

// A piece without a PuzzleElement counts as an inner piece.
bool IsEdge(const PuzzlePiece& p) { return p.PuzzleElement && p.PuzzleElement->IsFrameElement(); }

std::string OrderKey(const std::string& saveKey) { return saveKey + std::string(TraySorter::PLAYER_PREFS_KEY_TRAY_ORDER); }

}  // namespace

std::optional<TrayOrder> TraySorter::Stored(const std::string& saveKey) {
    const int stored = PreferenceStore::Main().GetInt(OrderKey(saveKey), -1);
    // Covers both a missing entry (-1) and a number outside the enum, so the cast below is valid.
    if (stored < 0 || stored > 2) return std::nullopt;
    return static_cast<TrayOrder>(stored);
}

TrayOrder TraySorter::Next(std::optional<TrayOrder> order) {
    // Wraps round: Shuffled is 2, (2 + 1) % 3 = 0, which is EdgesFirst.
    return order ? static_cast<TrayOrder>((static_cast<int>(*order) + 1) % 3) : TrayOrder::EdgesFirst;
}

const char* TraySorter::Icon(TrayOrder order) {
    switch (order) {
        case TrayOrder::EdgesFirst: return "crop_free";
        case TrayOrder::ByColour: return "palette";
        case TrayOrder::Shuffled: return "shuffle";
    }
    return "sort";
}

// Sums the pixels' hues as vectors on the colour wheel, each as long as its saturation, and takes
// the angle of the sum. A plain average would put 350 and 10 degrees at 180; the vectors give 0.
// Without a sprite or texture the result is -1, as for a colourless piece.
float TraySorter::MeanHue(const PuzzlePiece& piece) {
    const SpriteRenderer* renderer = piece.renderer.Get();
    const Sprite* sprite = renderer != nullptr ? renderer->GetSprite().get() : nullptr;
    if (sprite == nullptr || !sprite->Texture()) return -1.0f;
    const Texture2D& texture = *sprite->Texture();
    const Rect r = sprite->TextureRect();
    double x = 0.0, y = 0.0, weight = 0.0, count = 0.0;
    for (int py = static_cast<int>(r.y); py < static_cast<int>(r.y + r.height); ++py) {
        for (int px = static_cast<int>(r.x); px < static_cast<int>(r.x + r.width); ++px) {
            const Color32 c = texture.GetPixel(px, py);
            if (c.a < 128) continue;
            const float rf = c.r / 255.0f, gf = c.g / 255.0f, bf = c.b / 255.0f;
            const float hi = std::max({rf, gf, bf}), lo = std::min({rf, gf, bf});
            count += 1.0;
            // A grey pixel has no hue and would divide by zero below. It is already in count, so
            // it still lowers the mean saturation.
            if (hi - lo < 1e-4f) continue;
            // Sextants of the wheel: pure green gives 2, so 120 degrees. Between red and magenta
            // the value is negative, which cosine and sine accept.
            float hue = hi == rf ? (gf - bf) / (hi - lo) : hi == gf ? 2.0f + (bf - rf) / (hi - lo) : 4.0f + (rf - gf) / (hi - lo);
            hue *= 60.0f;
            const double s = (hi - lo) / hi;
            x += s * std::cos(hue * M_PI / 180.0);
            y += s * std::sin(hue * M_PI / 180.0);
            weight += s;
        }
    }
    // With 100 opaque pixels, of which 5 are fully saturated and the rest grey, the mean is 0.05
    // and the piece counts as colourless. The test for zero comes first to avoid dividing by it.
    if (count == 0.0 || weight / count < kGrey) return -1.0f;
    const double degrees = std::atan2(y, x) * 180.0 / M_PI;
    return static_cast<float>(degrees < 0.0 ? degrees + 360.0 : degrees);
}

void TraySorter::Sort(std::vector<PuzzlePiecePtr>& pieces, TrayOrder order, unsigned seed) {
    // Gives every order the same starting point, so the result does not hang on the tray's present
    // arrangement where the comparer tells pieces apart.
    std::stable_sort(pieces.begin(), pieces.end(), PuzzlePieceComparer{});
    switch (order) {
        case TrayOrder::EdgesFirst:
            std::stable_partition(pieces.begin(), pieces.end(), [](const PuzzlePiecePtr& p) { return IsEdge(*p); });
            break;
        case TrayOrder::ByColour: {
            std::unordered_map<const PuzzlePiece*, float> hue;
            // Measured once per piece, since each measurement walks the whole sprite and the sort
            // compares pieces many times.
            for (const PuzzlePiecePtr& p : pieces) hue[p.get()] = MeanHue(*p);
            // Colourless pieces last; the others round the colour wheel from red.
            std::stable_sort(pieces.begin(), pieces.end(), [&](const PuzzlePiecePtr& a, const PuzzlePiecePtr& b) {
                const float ha = hue[a.get()], hb = hue[b.get()];
                // If just one of the two is colourless, the other goes first. Two colourless
                // pieces tie at -1 and keep the comparer's order.
                if ((ha < 0.0f) != (hb < 0.0f)) return hb < 0.0f;
                return ha < hb;
            });
            break;
        }
        case TrayOrder::Shuffled: {
            std::mt19937 random(seed);
            std::shuffle(pieces.begin(), pieces.end(), random);
            break;
        }
    }
}

void TraySorter::Apply(GameController& game, TrayOrder order) {
    IPiecesTray* tray = game.UsePuzzlePiecesList() ? game.PiecesTray() : nullptr;
    PuzzleController* board = game.puzzle.Get();
    // While the board has a current piece nothing is sorted or stored.
    if (tray == nullptr || board == nullptr || board->GetCurrentPiece() != nullptr) return;
    const std::string& key = board->SaveKey();
    std::vector<PuzzlePiecePtr> pieces = tray->GetCapturedPieces();
    Sort(pieces, order, static_cast<unsigned>(std::hash<std::string>{}(key)));
    std::vector<int> stack;
    for (const PuzzlePiecePtr& p : pieces) stack.push_back(p->pieceIndex);
    PreferenceStore& store = PreferenceStore::Main();
    store.SetInt(OrderKey(key), static_cast<int>(order));
    store.SetString(key + std::string(PuzzleController::PLAYER_PREFS_KEY_PIECESSTACK), PiecePositionsText::ToJsonArray(stack));
    // The tray fills over the next frames, so the order is stored here rather than read back from it.
    tray->CleanContainers();
    // Must follow both writes and the emptying of the tray, as the refill goes by the stored
    // order.
    game.RefreshAfterBoardRestore();
    Log::Info("TraySorter: {} sorted {} pieces, order {}", key, stack.size(), static_cast<int>(order));
}

}  // namespace jigsaw
