#include "tools/host/HostBuilder.h"

#include <fmt/core.h>
#include <malloc.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <optional>
#include <set>
#include <stdexcept>

#include "content/mypictures/PictureNaming.h"
#include "tools/catalogue/CatalogueBuilder.h"
#include "tools/catalogue/GameConfigs.h"
#include "tools/core/FileNames.h"
#include "tools/core/TaskPool.h"
#include "tools/host/Collage.h"
#include "tools/host/MemoryBudget.h"
#include "tools/host/ProgressBar.h"
#include "tools/image/ImageIo.h"

namespace jigsaw::tools {
namespace {

constexpr int kPictureQuality = 92;
constexpr int kPreviewQuality = 88;
constexpr std::size_t kCoverMembers = 4;
// The game cuts pictures up to 4:1 whole into near-square pieces; a longer strip keeps its middle 4:1.
constexpr int kMaxAspect = 4;

struct Source {
    std::filesystem::path path;
    std::string id;
    std::string title;  // the file's name as written, trimmed
};

struct Folder {
    std::vector<Source> pictures;
    int otherFiles = 0;
};

// Picture files of the folder in name order, each with a unique plain id ending in ".jpg" that keeps
// the letters of its name (the game's own naming of the player's pictures).
Folder CollectSources(const std::filesystem::path& folder) {
    Folder found;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        const std::string ext = FileNames::Extension(entry.path().filename().string());
        if (ext == ".jpg" || ext == ".jpeg" || ext == ".png") files.push_back(entry.path());
        else ++found.otherFiles;
    }
    std::sort(files.begin(), files.end());
    std::set<std::string> used;
    for (const auto& file : files) {
        const std::string title = PictureNaming::Title(file.filename().string());
        const std::string stem = PictureNaming::IdStem(title);
        std::string id = stem + ".jpg";
        for (int n = 2; used.count(id) != 0; ++n) id = fmt::format("{}_{}.jpg", stem, n);
        used.insert(id);
        found.pictures.push_back({file, id, title});
    }
    return found;
}

// The part of a w x h picture that is hosted: all of it up to 4:1, else its middle 4:1.
std::pair<int, int> KeptSize(int w, int h) {
    return {std::min(w, kMaxAspect * h), std::min(h, kMaxAspect * w)};
}

// The size that fits into maxSize x maxSize with the same shape, never larger.
std::pair<int, int> FitSize(int w, int h, int maxSize) {
    const int longSide = std::max(w, h);
    if (longSide <= maxSize) return {w, h};
    const auto scaled = [&](int side) { return std::max(1, static_cast<int>((static_cast<long long>(side) * maxSize + longSide / 2) / longSide)); };
    return {scaled(w), scaled(h)};
}

// The most a worker holds at once for a file that decodes to w x h: while decoding, the file, the
// decoder's surfaces (a PNG goes through two) and the decode, then the kept part; when that is
// larger than the full size, the float copies of the resize (source, one pass, result) and the
// result in 8 bits.
std::size_t WorkBytes(std::uintmax_t fileBytes, int w, int h, int maxSize) {
    const std::size_t pixels = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    const auto [kw, kh] = KeptSize(w, h);
    const auto [ow, oh] = FitSize(kw, kh, maxSize);
    const std::size_t kept = static_cast<std::size_t>(kw) * static_cast<std::size_t>(kh);
    const std::size_t out = static_cast<std::size_t>(ow) * static_cast<std::size_t>(oh);
    const std::size_t decoding = static_cast<std::size_t>(fileBytes) + pixels * (3 + 4) + kept * 3;
    if (kept == out) return decoding;
    const std::size_t resizing = kept * sizeof(Rgb) + static_cast<std::size_t>(ow) * kh * sizeof(Rgb) + out * (sizeof(Rgb) + 3);
    return std::max(decoding, resizing);
}

// The hosted picture: whole (a strip past 4:1 keeps its middle), scaled down to at most maxSize a
// side. Takes the decoded picture so it is let go as soon as the kept part is copied.
Image8 HostedPicture(Image8 decoded, int maxSize) {
    const auto [w, h] = KeptSize(decoded.width, decoded.height);
    const int x0 = (decoded.width - w) / 2, y0 = (decoded.height - h) / 2;
    Image8 kept(w, h, 3);
    for (int y = 0; y < h; ++y) {
        const uint8_t* src = decoded.Row(y0 + y) + static_cast<size_t>(x0) * 3;
        std::copy(src, src + static_cast<size_t>(w) * 3, kept.Row(y));
    }
    decoded = Image8();
    const auto [ow, oh] = FitSize(w, h, maxSize);
    if (ow == w && oh == h) return kept;
    Image full = Image::FromImage8(kept);
    kept = Image8();
    return full.Resized(ow, oh).ToImage8();
}

// The preview from the written picture, the same shape: previewSize on the long side, but at least
// minSide on the short one, which the game asks of every picture it shows. TurboJPEG decodes it
// straight at a small scale.
void WritePreview(const std::filesystem::path& picture, const std::filesystem::path& preview, int previewSize, int minSide) {
    const auto full = ImageIo::DecodedSize(picture, std::numeric_limits<int>::max());
    if (!full) throw std::runtime_error("the picture just written has no readable header");
    const int longSide = std::max(full->first, full->second), shortSide = std::min(full->first, full->second);
    const int fit = std::max(previewSize, (minSide * longSide + shortSide - 1) / shortSide);
    const auto [w, h] = FitSize(full->first, full->second, fit);
    std::string error;
    const std::optional<Image8> small = ImageIo::ReadRgb(picture, std::min(w, h), error);
    if (!small) throw std::runtime_error("the picture just written does not read back: " + error);
    if (w == small->width && h == small->height) {
        ImageIo::WriteJpeg(preview, *small, kPreviewQuality);
        return;
    }
    const Image resized = Image::FromImage8(*small).Resized(w, h);
    ImageIo::WriteJpeg(preview, resized.ToImage8(), kPreviewQuality);
}

// The middle square of a preview, for the cover's cells.
Image MiddleSquare(const Image& image) {
    const int side = std::min(image.Width(), image.Height());
    const int x0 = (image.Width() - side) / 2, y0 = (image.Height() - side) / 2;
    Image square(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) square.At(x, y) = image.At(x0 + x, y0 + y);
    return square;
}

// Why the file cannot be read, if it cannot; its size otherwise.
std::optional<Skip> CheckFile(const Source& source, std::uintmax_t& size) {
    const std::string name = source.path.filename().string();
    std::error_code error;
    size = std::filesystem::file_size(source.path, error);
    if (error) return Skip{name, SkipReason::Unreadable, error.message()};
    if (size == 0) return Skip{name, SkipReason::Empty, ""};
    if (!std::ifstream(source.path, std::ios::binary)) return Skip{name, SkipReason::Unreadable, "permission denied"};
    return std::nullopt;
}

// Writes the picture and its preview; what went wrong when the file makes no picture.
std::optional<Skip> Convert(const Source& source, const HostBuilder::Options& options, MemoryBudget& budget) {
    std::uintmax_t fileBytes = 0;
    if (auto skip = CheckFile(source, fileBytes)) return skip;
    const std::string name = source.path.filename().string();
    // Sized from the header before anything is decoded; a file without a picture header costs its bytes.
    const auto size = ImageIo::DecodedSize(source.path, options.maxSize);
    const MemoryBudget::Hold hold = budget.Acquire(
        size ? WorkBytes(fileBytes, size->first, size->second, options.maxSize) : static_cast<std::size_t>(fileBytes));
    std::string error;
    std::optional<Image8> decoded = ImageIo::ReadRgb(source.path, options.maxSize, error);
    if (!decoded || decoded->width < 1 || decoded->height < 1)
        return Skip{name, SkipReason::NotAPicture, error.empty() ? "no picture in the file" : error};
    if (std::min(decoded->width, decoded->height) < options.minSide)
        return Skip{name, SkipReason::TooSmall,
                    fmt::format("{} x {}, at least {} pixels a side", decoded->width, decoded->height, options.minSide)};
    const std::filesystem::path picture = options.out / "puzzles" / source.id;
    ImageIo::WriteJpeg(picture, HostedPicture(std::move(*decoded), options.maxSize), kPictureQuality);
    decoded.reset();
    WritePreview(picture, options.out / "preview" / source.id, options.previewSize, options.minSide);
    return std::nullopt;
}

// The cover of the catch-all category from the first previews, read back from the host.
void WriteCover(const HostBuilder::Options& options, const std::vector<std::string>& ids) {
    std::vector<Image> members;
    for (const std::string& id : ids) {
        if (members.size() == kCoverMembers) break;
        std::string error;
        if (auto preview = ImageIo::ReadRgb(options.out / "preview" / id, options.previewSize, error))
            members.push_back(MiddleSquare(Image::FromImage8(*preview)));
        else
            fmt::print(stderr, "host: the preview {} does not read back for the cover: {}\n", id, error);
    }
    std::vector<const Image*> pointers;
    for (const Image& m : members) pointers.push_back(&m);
    ImageIo::WriteJpeg(options.out / "preview" / "All puzzles.jpg",
                       Collage::Compose(pointers, options.previewSize).ToImage8(), kPreviewQuality);
}

void WriteCatalogue(const HostBuilder::Options& options, const std::vector<std::string>& ids,
                    const std::vector<std::string>& titles) {
    auto textures = nlohmann::ordered_json::array();
    for (size_t i = 0; i < ids.size(); ++i) {
        auto entry = CatalogueBuilder::Entry(ids[i], 0, false);
        entry["title"] = titles[i];
        textures.push_back(std::move(entry));
    }
    auto puzzles = CatalogueBuilder::Header();
    puzzles["textures"] = textures;
    auto firstPage = CatalogueBuilder::Header();
    firstPage["textures"] = nlohmann::ordered_json::array();
    auto categories = CatalogueBuilder::Header();
    categories["categories"] = nlohmann::ordered_json::array();
    auto collections = CatalogueBuilder::Header();
    collections["collections"] = nlohmann::ordered_json::array();
    const GameConfigs::JsonResources resources{puzzles.dump(2) + "\n",    firstPage.dump(2) + "\n",
                                               categories.dump(2) + "\n", collections.dump(2) + "\n",
                                               GameConfigs::EconomyConfig().dump(2) + "\n",
                                               GameConfigs::BoosterConfig().dump(2) + "\n"};
    ImageIo::WriteText(options.out / "PuzzlesConfig.json", resources.puzzles);
    ImageIo::WriteText(options.out / "PuzzlesConfigFirstPage.json", resources.firstPage);
    ImageIo::WriteText(options.out / "CategoriesConfig.json", resources.categories);
    ImageIo::WriteText(options.out / "ColectionsConfig.json", resources.collections);
    ImageIo::WriteText(options.out / "remote-config.json", GameConfigs::RemoteConfig(resources).dump(2) + "\n");
}

}  // namespace

HostBuilder::Result HostBuilder::Run(const Options& options) {
    // Picture buffers straight from the system and back to it when freed: otherwise every worker's
    // malloc arena keeps the largest pictures it has seen and the budget says nothing about the peak.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    if (!std::filesystem::is_directory(options.source))
        throw std::runtime_error("not a folder: " + options.source.string());
    const Folder folder = CollectSources(options.source);
    const std::vector<Source>& sources = folder.pictures;
    std::filesystem::create_directories(options.out / "preview");
    std::filesystem::create_directories(options.out / "puzzles");

    // One small record a picture; the pictures themselves live only inside their job.
    std::vector<std::optional<Skip>> outcomes(sources.size());
    MemoryBudget budget(options.memoryBudget);
    ProgressBar progress(sources.size(), !options.quiet && ProgressBar::IsTerminal(stderr));
    std::vector<TaskPool::Job> jobs;
    jobs.reserve(sources.size());
    for (size_t i = 0; i < sources.size(); ++i) {
        jobs.push_back({sources[i].path.filename().string(), [&, i] {
                            outcomes[i] = Convert(sources[i], options, budget);
                            progress.Advance(outcomes[i].has_value());
                        }});
    }
    const auto errors = TaskPool::Run(jobs, options.jobs > 0 ? options.jobs : TaskPool::DefaultWorkers());
    progress.Finish();
    if (!errors.empty()) throw std::runtime_error(errors.front());

    Result result;
    result.otherFiles = folder.otherFiles;
    for (size_t i = 0; i < sources.size(); ++i) {
        if (outcomes[i]) result.skipped.push_back(std::move(*outcomes[i]));
        else {
            result.ids.push_back(sources[i].id);
            result.titles.push_back(sources[i].title);
        }
    }
    // The game shows a cover for its catch-all category; the first pictures make it.
    WriteCover(options, result.ids);
    WriteCatalogue(options, result.ids, result.titles);
    if (!options.quiet) {
        std::fputs(SkipReport::Summary(result.skipped, result.otherFiles).c_str(), stderr);
        fmt::print("host: {} pictures into {}, {} skipped\n", result.ids.size(), options.out.string(), result.skipped.size());
    }
    return result;
}

}  // namespace jigsaw::tools
