#include "tools/host/HostBuilder.h"

#include <fmt/core.h>
#include <malloc.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <set>
#include <stdexcept>

#include "tools/catalogue/CatalogueBuilder.h"
#include "tools/catalogue/GameConfigs.h"
#include "tools/core/FileNames.h"
#include "tools/core/TaskPool.h"
#include "tools/host/Collage.h"
#include "tools/host/MemoryBudget.h"
#include "tools/host/ProgressBar.h"
#include "tools/image/ImageIo.h"
#include "tools/image/SquareCrop.h"

namespace jigsaw::tools {
namespace {

constexpr int kPictureQuality = 92;
constexpr int kPreviewQuality = 88;
constexpr std::size_t kCoverMembers = 4;

struct Source {
    std::filesystem::path path;
    std::string id;
};

struct Folder {
    std::vector<Source> pictures;
    int otherFiles = 0;
};

// Picture files of the folder in name order, each with a unique plain id ending in ".jpg".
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
        const std::string stem = FileNames::Sanitise(FileNames::Stem(file.filename().string()));
        std::string id = stem + ".jpg";
        for (int n = 2; used.count(id) != 0; ++n) id = fmt::format("{}_{}.jpg", stem, n);
        used.insert(id);
        found.pictures.push_back({file, id});
    }
    return found;
}

// The most a worker holds at once for a file that decodes to w x h: while decoding, the file, the
// decoder's surfaces (a PNG goes through two) and the decode, then its square; when the square is
// larger than the full size, the float copies of the resize (source, one pass, result) and the
// result in 8 bits.
std::size_t WorkBytes(std::uintmax_t fileBytes, int w, int h, int maxSize) {
    const std::size_t pixels = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    const std::size_t side = static_cast<std::size_t>(std::min(w, h)), out = static_cast<std::size_t>(maxSize);
    const std::size_t decoding = static_cast<std::size_t>(fileBytes) + pixels * (3 + 4) + side * side * 3;
    if (side <= out) return decoding;
    const std::size_t resizing = side * side * sizeof(Rgb) + out * side * sizeof(Rgb) + out * out * (sizeof(Rgb) + 3);
    return std::max(decoding, resizing);
}

// The largest centred square, scaled down to at most maxSize. Takes the decoded picture so it is let
// go as soon as the square is cut.
Image8 SquarePicture(Image8 decoded, int maxSize) {
    const SquareCrop crop = SquareCrop::Of(decoded.width, decoded.height, 0.0f);
    Image8 square = crop.Cut(decoded);
    decoded = Image8();
    if (crop.side <= maxSize) return square;
    Image full = Image::FromImage8(square);
    square = Image8();
    return full.Resized(maxSize, maxSize).ToImage8();
}

// The preview from the written picture: TurboJPEG decodes it straight at a small scale.
void WritePreview(const std::filesystem::path& picture, const std::filesystem::path& preview, int previewSize) {
    std::string error;
    const std::optional<Image8> small = ImageIo::ReadRgb(picture, previewSize, error);
    if (!small) throw std::runtime_error("the picture just written does not read back: " + error);
    if (small->width <= previewSize) {
        ImageIo::WriteJpeg(preview, *small, kPreviewQuality);
        return;
    }
    const Image resized = Image::FromImage8(*small).Resized(previewSize, previewSize);
    ImageIo::WriteJpeg(preview, resized.ToImage8(), kPreviewQuality);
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
    ImageIo::WriteJpeg(picture, SquarePicture(std::move(*decoded), options.maxSize), kPictureQuality);
    decoded.reset();
    WritePreview(picture, options.out / "preview" / source.id, options.previewSize);
    return std::nullopt;
}

// The cover of the catch-all category from the first previews, read back from the host.
void WriteCover(const HostBuilder::Options& options, const std::vector<std::string>& ids) {
    std::vector<Image> members;
    for (const std::string& id : ids) {
        if (members.size() == kCoverMembers) break;
        std::string error;
        if (auto preview = ImageIo::ReadRgb(options.out / "preview" / id, options.previewSize, error))
            members.push_back(Image::FromImage8(*preview));
        else
            fmt::print(stderr, "host: the preview {} does not read back for the cover: {}\n", id, error);
    }
    std::vector<const Image*> pointers;
    for (const Image& m : members) pointers.push_back(&m);
    ImageIo::WriteJpeg(options.out / "preview" / "All puzzles.jpg",
                       Collage::Compose(pointers, options.previewSize).ToImage8(), kPreviewQuality);
}

void WriteCatalogue(const HostBuilder::Options& options, const std::vector<std::string>& ids) {
    auto textures = nlohmann::ordered_json::array();
    for (const std::string& id : ids) textures.push_back(CatalogueBuilder::Entry(id, 0, false));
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
        else result.ids.push_back(sources[i].id);
    }
    // The game shows a cover for its catch-all category; the first pictures make it.
    WriteCover(options, result.ids);
    WriteCatalogue(options, result.ids);
    if (!options.quiet) {
        std::fputs(SkipReport::Summary(result.skipped, result.otherFiles).c_str(), stderr);
        fmt::print("host: {} pictures into {}, {} skipped\n", result.ids.size(), options.out.string(), result.skipped.size());
    }
    return result;
}

}  // namespace jigsaw::tools
