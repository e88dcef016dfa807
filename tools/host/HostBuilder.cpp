#include "tools/host/HostBuilder.h"

#include <fmt/core.h>

#include <algorithm>
#include <mutex>
#include <set>
#include <stdexcept>

#include "tools/catalogue/CatalogueBuilder.h"
#include "tools/catalogue/GameConfigs.h"
#include "tools/core/FileNames.h"
#include "tools/core/TaskPool.h"
#include "tools/host/Collage.h"
#include "tools/image/ImageIo.h"

namespace jigsaw::tools {
namespace {

constexpr int kPictureQuality = 92;
constexpr int kPreviewQuality = 88;

struct Source {
    std::filesystem::path path;
    std::string id;
};

// Picture files of the folder in name order, each with a unique plain id ending in ".jpg".
std::vector<Source> CollectSources(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        const std::string ext = FileNames::Extension(entry.path().filename().string());
        if (ext == ".jpg" || ext == ".jpeg" || ext == ".png") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    std::vector<Source> sources;
    std::set<std::string> used;
    for (const auto& file : files) {
        const std::string stem = FileNames::Sanitise(FileNames::Stem(file.filename().string()));
        std::string id = stem + ".jpg";
        for (int n = 2; used.count(id) != 0; ++n) id = fmt::format("{}_{}.jpg", stem, n);
        used.insert(id);
        sources.push_back({file, id});
    }
    return sources;
}

// The largest centred square, scaled down to at most maxSize.
Image SquarePicture(const Image8& decoded, int maxSize) {
    const int side = std::min(decoded.width, decoded.height);
    const int x0 = (decoded.width - side) / 2, y0 = (decoded.height - side) / 2;
    Image8 square(side, side, 3);
    for (int y = 0; y < side; ++y) {
        const uint8_t* src = decoded.Row(y0 + y) + static_cast<size_t>(x0) * 3;
        std::copy(src, src + static_cast<size_t>(side) * 3, square.Row(y));
    }
    Image picture = Image::FromImage8(square);
    return side > maxSize ? picture.Resized(maxSize, maxSize) : picture;
}

}  // namespace

HostBuilder::Result HostBuilder::Run(const Options& options) {
    if (!std::filesystem::is_directory(options.source))
        throw std::runtime_error("not a folder: " + options.source.string());
    const auto sources = CollectSources(options.source);
    std::filesystem::create_directories(options.out / "preview");
    std::filesystem::create_directories(options.out / "puzzles");

    std::vector<Image> previews(sources.size());
    std::vector<std::string> failures(sources.size());
    std::vector<TaskPool::Job> jobs;
    for (size_t i = 0; i < sources.size(); ++i) {
        jobs.push_back({sources[i].path.filename().string(), [&, i] {
                            std::string error;
                            const auto decoded = ImageIo::ReadRgb(sources[i].path, options.maxSize, error);
                            if (!decoded || decoded->width < 1 || decoded->height < 1) {
                                failures[i] = error.empty() ? "no picture in the file" : error;
                                return;
                            }
                            const Image picture = SquarePicture(*decoded, options.maxSize);
                            ImageIo::WriteJpeg(options.out / "puzzles" / sources[i].id, picture.ToImage8(), kPictureQuality);
                            const int previewSide = std::min(options.previewSize, picture.Width());
                            previews[i] = picture.Resized(previewSide, previewSide);
                            ImageIo::WriteJpeg(options.out / "preview" / sources[i].id, previews[i].ToImage8(), kPreviewQuality);
                        }});
    }
    const auto errors = TaskPool::Run(jobs, options.jobs > 0 ? options.jobs : TaskPool::DefaultWorkers());
    if (!errors.empty()) throw std::runtime_error(errors.front());

    Result result;
    auto textures = nlohmann::ordered_json::array();
    std::vector<const Image*> coverMembers;
    for (size_t i = 0; i < sources.size(); ++i) {
        if (!failures[i].empty()) {
            result.skipped.push_back(sources[i].path.filename().string() + ": " + failures[i]);
            if (!options.quiet) fmt::print(stderr, "host: skipped {}: {}\n", sources[i].path.string(), failures[i]);
            continue;
        }
        result.ids.push_back(sources[i].id);
        textures.push_back(CatalogueBuilder::Entry(sources[i].id, 0, false));
        if (coverMembers.size() < 4) coverMembers.push_back(&previews[i]);
    }
    // The game shows a cover for its catch-all category; the first pictures make it.
    ImageIo::WriteJpeg(options.out / "preview" / "All puzzles.jpg",
                       Collage::Compose(coverMembers, options.previewSize).ToImage8(), kPreviewQuality);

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
    if (!options.quiet)
        fmt::print("host: {} pictures into {}, {} skipped\n", result.ids.size(), options.out.string(), result.skipped.size());
    return result;
}

}  // namespace jigsaw::tools
