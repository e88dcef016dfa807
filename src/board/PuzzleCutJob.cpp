#include "board/PuzzleCutJob.h"

#include <chrono>
#include <exception>

#include "board/TextureUtility.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace jigsaw {

namespace {
double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

PuzzleCutJob::PuzzleCutJob(int cols, int rows, TexturePtr subElement, int elementBaseSize, TexturePtr picture,
                           Callbacks callbacks, std::string selectedPuzzleName)
    : _cols(cols),
      _rows(rows),
      _subElement(std::move(subElement)),
      _elementBaseSize(elementBaseSize),
      _picture(std::move(picture)),
      _callbacks(std::move(callbacks)),
      _selectedPuzzleName(std::move(selectedPuzzleName)),
      _now(SteadySeconds) {}

bool PuzzleCutJob::Step(double budgetSeconds) {
    if (IsFinished()) return true;
    const double start = _now();
    try {
        if (_state == State::NotStarted && !Begin()) return true;
        const int count = _cols * _rows;
        do {
            if (IsCancelled()) {
                Fail("BreakGenerationPuzzle");
                return true;
            }
            CutNextPiece();
        } while (_nextPiece < count && _now() - start < budgetSeconds);
        if (_nextPiece == count) Succeed();
    } catch (const std::exception& e) {
        Fail("Puzzle generating exception: " + std::string(e.what()) + " " + _selectedPuzzleName);
    }
    return IsFinished();
}

bool PuzzleCutJob::Begin() {
    _state = State::Cutting;
    _breakGenerationPuzzle = false;
    if (_callbacks.attachCancelHandler) _callbacks.attachCancelHandler();

    if (!_picture) {
        Fail("GeneratePuzzlePieces: image is null");
        return false;
    }
    if (!_subElement) {
        Fail("GeneratePuzzlePieces: subElement is null");
        return false;
    }
    const float B = static_cast<float>(_elementBaseSize);
    _sizeRatio = Vector2(static_cast<float>(_picture->Width()) / static_cast<float>(_cols) / B,
                         static_cast<float>(_picture->Height()) / static_cast<float>(_rows) / B);
    // The template is read and turned once per generation, not per piece.
    _subElementPixels = _subElement->PixelVector();
    _subElementPixelsRotated =
        TextureUtility::Rotate90(_subElementPixels, _subElement->Width(), _subElement->Height(), false);

    _grid = PuzzleGrid{};
    _grid.cols = _cols;
    _grid.rows = _rows;
    _grid.elementBaseSize = _elementBaseSize;
    _grid.SizeRatio = _sizeRatio;
    _grid.pictureWidth = _picture->Width();
    _grid.pictureHeight = _picture->Height();
    _grid.elements.assign(static_cast<size_t>(_cols) * static_cast<size_t>(_rows), nullptr);
    return ChooseSides();
}

bool PuzzleCutJob::ChooseSides() {
    // All sides in one pass, row by row from the top: a seed always gives the same shapes, whatever else
    // draws from the shared generator between frames.
    _sides.assign(static_cast<size_t>(_cols) * static_cast<size_t>(_rows), Sides{});
    for (int row = 0; row < _rows; ++row) {
        for (int col = 0; col < _cols; ++col) {
            if (IsCancelled()) {
                Fail("BreakGenerationPuzzle");
                return false;
            }
            const size_t index = static_cast<size_t>(PuzzleGrid::Index(col, row, _cols));
            Sides& s = _sides[index];
            s.top = row == 0 ? 0 : -_sides[index - static_cast<size_t>(_cols)].bottom;
            s.left = col == 0 ? 0 : -_sides[index - 1].right;
            s.bottom = row == _rows - 1 ? 0 : RandomKnobOrSocket();
            s.right = col == _cols - 1 ? 0 : RandomKnobOrSocket();
        }
    }
    return true;
}

int PuzzleCutJob::RandomKnobOrSocket() { return Random::Range(-1, 1) * 2 + 1; }

void PuzzleCutJob::CutNextPiece() {
    const int k = _nextPiece;
    const int x = k % _cols;
    const int y = k / _cols;
    const PuzzleElement& shape = ShapeOf(_sides[static_cast<size_t>(k)]);
    PuzzleElementPtr element = shape.SameShape();
    element->texture = ExtractFromImage(*_picture, shape, x, y, _elementBaseSize, _sizeRatio, _scratch);
    element->texture->SetName(PuzzleGrid::PieceName(x, y));
    element->pivot = PiecePivot(*element, element->texture->Width(), element->texture->Height(), _sizeRatio);
    _grid.elements[static_cast<size_t>(k)] = std::move(element);
    ++_nextPiece;
}

const PuzzleElement& PuzzleCutJob::ShapeOf(const Sides& s) {
    const size_t key = static_cast<size_t>((s.top + 1) * 27 + (s.left + 1) * 9 + (s.bottom + 1) * 3 + (s.right + 1));
    PuzzleElementPtr& shape = _shapes.at(key);
    if (!shape) {
        shape = std::make_shared<PuzzleElement>(s.top, s.left, s.bottom, s.right, _elementBaseSize, *_subElement,
                                                _subElementPixels, _subElementPixelsRotated, _sizeRatio,
                                                std::move(_maskStorage));
        // Small pieces read a fraction of their mask's cells: one factor per pixel then is both less memory
        // and no gather in the cut's inner loop.
        const int W = PieceWidth(*shape, _sizeRatio), H = PieceHeight(*shape, _sizeRatio);
        if (static_cast<long long>(W) * H < static_cast<long long>(shape->maskWidth) * shape->maskHeight) {
            _maskStorage = shape->SampleMaskTo(W, H);
        }
    }
    return *shape;
}

TexturePtr PuzzleCutJob::ExtractFromImage(const Texture2D& picture, const PuzzleElement& element, int x, int y, int B,
                                          Vector2 sizeRatio, PuzzleMaskScratch& scratch) {
    const float fB = static_cast<float>(B);
    const int W = PieceWidth(element, sizeRatio);
    const int H = PieceHeight(element, sizeRatio);
    const int left = static_cast<int>(sizeRatio.x * (static_cast<float>(x) * fB - element.pixelOffset.x));
    const int bottom = static_cast<int>(static_cast<float>(picture.Height()) -
                                        sizeRatio.y * (fB * static_cast<float>(y + 1)) -
                                        sizeRatio.y * element.pixelOffset.height);
    // Every pixel is written below, so the image may start on recycled storage.
    auto image = std::make_shared<Texture2D>(W, H, Texture2D::Overwritten{});
    image->SetWrapMode(TextureWrapMode::Clamp);
    // Float rounding can put the block a pixel past the picture's edge; those reads clamp to the edge.
    element.ApplyMask(picture, left, bottom, *image, scratch);
    return image;
}

int PuzzleCutJob::PieceWidth(const PuzzleElement& element, Vector2 sizeRatio) {
    return static_cast<int>(sizeRatio.x * static_cast<float>(element.maskWidth));
}

int PuzzleCutJob::PieceHeight(const PuzzleElement& element, Vector2 sizeRatio) {
    return static_cast<int>(sizeRatio.y * static_cast<float>(element.maskHeight));
}

Vector2 PuzzleCutJob::PiecePivot(const PuzzleElement& element, int W, int H, Vector2 sizeRatio) {
    const float spanX = 2.0f * static_cast<float>(W) / sizeRatio.x;
    const float spanY = 2.0f * static_cast<float>(H) / sizeRatio.y;
    return {0.5f - element.pixelOffset.width / spanX + element.pixelOffset.x / spanX,
            element.pixelOffset.height / spanY + 0.5f - element.pixelOffset.y / spanY};
}

bool PuzzleCutJob::IsCancelled() const {
    return _breakGenerationPuzzle || (_isCancelRequested && _isCancelRequested());
}

void PuzzleCutJob::Succeed() {
    _state = State::Succeeded;
    _sides.clear();
    _shapes = {};
    _maskStorage = {};
    if (_callbacks.detachCancelHandler) _callbacks.detachCancelHandler();
    if (_callbacks.onComplete) _callbacks.onComplete(true);
}

void PuzzleCutJob::Fail(const std::string& message) {
    _state = State::Failed;
    _shapes = {};
    _maskStorage = {};
    Log::Error("{}", message);
    CrashReportLog::Append(message);
    if (_callbacks.detachCancelHandler) _callbacks.detachCancelHandler();
    if (_callbacks.onComplete) _callbacks.onComplete(false);
}

}  // namespace jigsaw
