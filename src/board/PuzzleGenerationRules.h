// The size, template and scaling rules every generation applies before shapes are chosen.
#pragma once

#include <cstddef>

#include "platform/render/Texture2D.h"

namespace jigsaw {

// Columns and rows of one board.
struct PuzzleGridSize {
    int cols = 0;
    int rows = 0;
    int Count() const { return cols * rows; }
    bool operator==(const PuzzleGridSize&) const = default;
};

class PuzzleGenerationRules {
public:
    static constexpr int MinCells = 2;
    static constexpr int MaxCells = 35;
    static constexpr int MinPixelsPerUnit = 10;
    static constexpr int MaxPixelsPerUnit = 1024;

    // Columns and rows.
    static int ClampCells(int n);
    // The grid of a picture at a difficulty of piecesPerSide: a square picture is cut n x n; any other
    // gets about n x n near-square cells over its whole surface (4:3 at 10 gives 12 x 9), so every
    // piece keeps the knob template's shape. A picture of unknown size (0) counts as square.
    static PuzzleGridSize GridFor(int piecesPerSide, int width, int height);
    static int ClampPixelsPerUnit(int pixelsPerUnit);
    // Cell size B in mask cells: elementBaseSize kept within [2w, 4w] of the template width w, or w itself.
    static int CellSize(int elementBaseSize, int templateWidth, bool isElementBaseSizeLikeSubElement);
    // Template index from the user data: usable when inside the array; index 1 is the one spanning a whole side.
    static bool IsSubElementIndexUsable(int index, std::size_t count) {
        return index >= 0 && static_cast<std::size_t>(index) < count;
    }
    static bool IsElementBaseSizeLikeSubElementFor(int index) { return index == 1; }
    // size x scale to the nearest whole number, halves to the even one.
    static int ScaledSize(int size, float scale);
    // The picture as it comes when imageScale is exactly 1, else resampled; null stays null.
    static TexturePtr ScaleImage(const TexturePtr& image, float imageScale);
    // Seed of one generation: the millisecond part of the time of day.
    static int Seed();
};

}  // namespace jigsaw
