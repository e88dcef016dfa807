/*
 * Produces the game's content folder: pictures, previews, sounds, masks, covers and configuration
 * documents, plus the translated string tables in a separate entry point. Run picks the pictures,
 * then lets a pool of workers paint or load them, with results kept in vectors that share one
 * index. Only after the pool is done are poor pictures dropped, and the catalogue, covers and
 * licence texts are built from what remains. That order matters, since later steps refer to
 * pictures by id and expect a preview for each.
 */
#include "tools/ContentGenerator.h"

#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>

#include "tools/ContactSheet.h"
#include "tools/audio/SoundBank.h"
#include "tools/catalogue/CatalogueBuilder.h"
#include "tools/catalogue/GameConfigs.h"
#include "tools/core/TaskPool.h"
#include "tools/host/Collage.h"
#include "tools/image/ImageIo.h"
#include "tools/image/DetailMeasure.h"
#include "tools/masks/KnobTemplates.h"
#include "tools/photos/PhotoSource.h"

namespace jigsaw::tools {
namespace {

constexpr int kPictureQuality = 92;
constexpr int kPreviewQuality = 88;

// Puts the picture at half size on the left and its centre at full size on the right, for judging
// composition and fine detail together. For 512 pixels the side is 256 and the right part shows
// columns 128 to 383. The picture must be square, as the side is taken from the width alone.
void WriteInspection(const std::filesystem::path& path, const Image& image) {
    const Image half = image.DownscaleBy(2);
    const int side = half.Width();
    Image sheet(side * 2, side);
    const int cx = image.Width() / 2 - side / 2, cy = image.Height() / 2 - side / 2;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            sheet.At(x, y) = half.At(x, y);
            sheet.At(side + x, y) = image.At(cx + x, cy + y);
        }
    ImageIo::WritePng(path, sheet.ToImage8());
}

// The ordered type keeps keys in the order they were inserted, so the same content gives the same
// text.
std::string Dump(const nlohmann::ordered_json& doc) { return doc.dump(2) + "\n"; }

// The licence texts of the packages whose photos are in the catalogue, under assets/licences/.
void CopyLicences(const std::vector<PictureSpec>& pictures, const ContentGenerator::Options& options,
                  const std::filesystem::path& assets) {
    // Two sets, because several photos can share a package and several packages can share a
    // licence name; a name is copied once, from the first package that has it.
    std::set<std::string> packages, copied;
    for (const auto& spec : pictures)
        if (spec.family == Family::Photo) packages.insert(PhotoList::All()[static_cast<size_t>(spec.variant)].package);
    for (const auto& package : packages) {
        for (const auto& licence : PhotoList::LicenceFiles(package)) {
            if (!copied.insert(licence.name).second) continue;
            // Joining an absolute path would discard the photo root, so the leading slash is
            // dropped first: "/usr/share/x" under "/tmp/root" becomes "/tmp/root/usr/share/x".
            const std::filesystem::path source = options.photoRoot / std::filesystem::path(licence.path).relative_path();
            // With an error code nothing is thrown: a licence text that can't be copied is
            // reported and the run goes on. A folder that couldn't be created shows up as a failed
            // copy.
            std::error_code error;
            std::filesystem::create_directories(assets / "licences", error);
            if (!std::filesystem::copy_file(source, assets / "licences" / licence.name,
                                            std::filesystem::copy_options::overwrite_existing, error))
                fmt::print(stderr, "generate: licence text {} not copied: {}\n", source.string(), error.message());
        }
    }
}

// Writes a make rule that lists the photo inputs as prerequisites of the target, one per continued
// line, so a build can rerun when they change.
void WriteDepfile(const ContentGenerator::Options& options) {
    std::string text = options.depfileTarget + ":";
    for (const auto& input : PhotoSource::Inputs(options.photoRoot)) {
        std::string escaped;
        for (char c : input.string()) {
            if (c == ' ' || c == '#' || c == '\\') escaped += '\\';
            escaped += c;
        }
        text += " \\\n  " + escaped;
    }
    ImageIo::WriteText(options.depfile, text + "\n");
}

// Drops the photos that did not decode or lack detail (and their files) from pictures and previews.
// False when a painted picture lacks detail: a fault of its painter, which fails the run.
bool KeepUsablePictures(std::vector<PictureSpec>& pictures, std::vector<Image>& previews, const std::vector<float>& details,
                        const std::vector<std::string>& unreadable, const std::filesystem::path& host, bool report) {
    bool painterFault = false;
    std::vector<PictureSpec> kept;
    std::vector<Image> keptPreviews;
    for (size_t i = 0; i < pictures.size(); ++i) {
        const PictureSpec& spec = pictures[i];
        // Has to come before the detail check: the job stopped before measuring, so the detail is
        // still the initial 0 and says nothing about the picture.
        if (!unreadable[i].empty()) {
            fmt::print(stderr, "generate: {} skipped\n", unreadable[i]);
            continue;
        }
        const bool enough = DetailMeasure::IsDetailedEnough(details[i]);
        if (report) fmt::print("generate: detail {:.3f} {} ({})\n", details[i], spec.id, PictureList::FamilyName(spec.family));
        if (!enough) {
            fmt::print(stderr, "generate: {} has detail {:.3f}, under {:.2f}{}\n", spec.id, details[i], DetailMeasure::kMinDetail,
                       spec.family == Family::Photo ? ": the photo is left out" : "");
            if (spec.family != Family::Photo) {
                // No early exit and no continue: the remaining pictures are still checked, so one
                // run reports every painter at fault.
                painterFault = true;
            } else {
                // The job wrote both files before the detail was judged, so they are removed here,
                // or the host would offer a picture its catalogue doesn't know. Failure to remove
                // is ignored.
                std::error_code error;
                std::filesystem::remove(host / "puzzles" / spec.id, error);
                std::filesystem::remove(host / "preview" / spec.id, error);
                continue;
            }
        }
        kept.push_back(spec);
        keptPreviews.push_back(std::move(previews[i]));
    }
    // Both vectors are replaced together so that index i still means the same picture in each. The
    // details and unreadable vectors keep the old numbering and must not be used with the new one.
    pictures = std::move(kept);
    previews = std::move(keptPreviews);
    return !painterFault;
}

}  // namespace

// Returns 0 on success, 1 when a job or the detail check fails, and 2 for an unusable size, which
// is refused before anything is written.
int ContentGenerator::Run(const Options& options) {
    const auto started = std::chrono::steady_clock::now();
    // Previews are a quarter of the side, so the size must divide by 4; the smallest, 64, gives
    // previews of 16.
    if (options.size < 64 || options.size % 4 != 0) {
        fmt::print(stderr, "generate: --size must be a multiple of 4 and at least 64\n");
        return 2;
    }
    const PhotoSource::Found photos = PhotoSource::Resolve(options.photoRoot);
    for (const auto& line : photos.skipped) fmt::print(stderr, "generate: {}\n", line);
    std::vector<PictureSpec> pictures;
    for (const auto& spec : PictureList::WithPhotos(photos.pictures)) {
        // The filter comes before the count, so the limit applies to matching pictures: a count of
        // 2 gives the first two matches, not the matches among the first two.
        if (!options.only.empty() && spec.id.find(options.only) == std::string::npos) continue;
        if (options.count > 0 && static_cast<int>(pictures.size()) >= options.count) break;
        pictures.push_back(spec);
    }
    const auto host = options.out / "host";
    const auto assets = options.out / "assets";
    const int previewSize = options.size / 4;

    // Sized before the jobs start. A job writes only to its own index, so the workers need no
    // lock, and the vectors must not grow or be reordered while the pool runs.
    std::vector<Image> previews(pictures.size());
    std::vector<float> details(pictures.size(), 0.0f);
    std::vector<std::string> unreadable(pictures.size());
    std::vector<TaskPool::Job> jobs;
    // The costliest pictures first, so the workers finish together.
    std::vector<size_t> order(pictures.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // A stable sort keeps the list's order within the heavy and the light group. Only the order of
    // work changes; results still land at the original index.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        auto heavy = [](Family f) {
            return f == Family::Fractal || f == Family::FlowField || f == Family::Mountains || f == Family::Photo;
        };
        return heavy(pictures[a].family) && !heavy(pictures[b].family);
    });
    for (size_t i : order) {
        // The index is copied because the loop variable is gone when the job runs; the rest is
        // referenced and must outlive the pool's run.
        jobs.push_back({pictures[i].id, [&, i] {
                            const PictureSpec& spec = pictures[i];
                            Image image;
                            if (spec.family == Family::Photo) {
                                // Only this exception type is turned into a skipped photo.
                                // Returning here leaves its preview empty, which is why the
                                // picture must be dropped before covers are made.
                                try {
                                    image = PhotoSource::Load(PhotoList::All()[static_cast<size_t>(spec.variant)],
                                                              options.photoRoot, options.size);
                                } catch (const std::runtime_error& e) {
                                    // A broken file costs its photo, never the build.
                                    unreadable[i] = e.what();
                                    return;
                                }
                            } else {
                                image = Image(options.size, options.size);
                                PictureList::Paint(spec, image);
                            }
                            details[i] = DetailMeasure::Detail(image);
                            const Image8 full = image.ToImage8();
                            ImageIo::WriteJpeg(host / "puzzles" / spec.id, full, kPictureQuality);
                            if (spec.family == Family::Cat)
                                ImageIo::WriteJpeg(assets / "TutorialImage" / "fantasy_cat.jpg", full, kPictureQuality);
                            if (options.inspect) WriteInspection(options.out / "inspect" / (spec.id + ".png"), image);
                            // Kept in memory as well as written, since the covers and the contact
                            // sheet are composed from it.
                            previews[i] = image.DownscaleBy(4);
                            ImageIo::WriteJpeg(host / "preview" / spec.id, previews[i].ToImage8(), kPreviewQuality);
                        }});
    }
    jobs.push_back({"knob templates", [&] {
                        for (const auto& t : KnobTemplates::All()) ImageIo::WritePng(assets / "knobs" / t.fileName, t.image);
                        ImageIo::WritePng(assets / "knobs" / "win_shine_mask.png", KnobTemplates::WinShineMask(256));
                    }});
    // The clip is captured by copy, as the loop's reference doesn't last until the job runs.
    for (const auto& clip : SoundBank::All())
        jobs.push_back({clip.fileName, [&, clip] { Synth::WriteWav(assets / "audio" / clip.fileName, clip.make()); }});

    // Zero or a negative number of jobs means the pool's default.
    const int workers = options.jobs > 0 ? options.jobs : TaskPool::DefaultWorkers();
    auto errors = TaskPool::Run(jobs, workers);
    // A failed job ends the run before the catalogue and configuration are written, though files
    // from finished jobs remain on disk.
    if (!errors.empty()) {
        for (const auto& e : errors) fmt::print(stderr, "generate: {}\n", e);
        return 1;
    }

    if (!KeepUsablePictures(pictures, previews, details, unreadable, host, options.detailReport)) {
        fmt::print(stderr, "generate: painted pictures under the detail measure\n");
        return 1;
    }
    // Runs after the poor photos are gone, so a package whose photos were all dropped brings no
    // licence text.
    CopyLicences(pictures, options, assets);
    if (!options.depfile.empty()) WriteDepfile(options);

    // Group covers, the catalogue and the configuration documents.
    const CatalogueBuilder catalogue(pictures);
    // The pointers lead into the previews vector, which must not change from here on. A cover
    // member without a preview makes the lookup below throw instead of drawing a gap.
    std::map<std::string, const Image*> byId;
    for (size_t i = 0; i < pictures.size(); ++i) byId[pictures[i].id] = &previews[i];
    std::vector<Image> covers;
    for (const auto& cover : catalogue.Covers()) {
        std::vector<const Image*> members;
        for (const auto& id : cover.members) members.push_back(byId.at(id));
        covers.push_back(Collage::Compose(members, previewSize));
        ImageIo::WriteJpeg(host / "preview" / cover.id, covers.back().ToImage8(), kPreviewQuality);
    }

    GameConfigs::JsonResources resources{Dump(catalogue.PuzzlesConfig()),      Dump(catalogue.PuzzlesConfigFirstPage()),
                                         Dump(catalogue.CategoriesConfig()),   Dump(catalogue.CollectionsConfig()),
                                         Dump(GameConfigs::EconomyConfig()),   Dump(GameConfigs::BoosterConfig())};
    // The table points at the strings in resources, so the host copy, the assets copy and the
    // input of the remote configuration are the same text.
    const std::vector<std::pair<std::string, const std::string*>> documents = {
        {"PuzzlesConfig.json", &resources.puzzles},       {"PuzzlesConfigFirstPage.json", &resources.firstPage},
        {"CategoriesConfig.json", &resources.categories}, {"ColectionsConfig.json", &resources.collections},
        {"EconomyConfig.json", &resources.economy},       {"BoosterConfig.json", &resources.booster},
    };
    for (const auto& [name, text] : documents) {
        ImageIo::WriteText(host / name, *text);
        ImageIo::WriteText(assets / "config" / name, *text);
    }
    const std::string remote = Dump(GameConfigs::RemoteConfig(resources));
    ImageIo::WriteText(host / "remote-config.json", remote);
    ImageIo::WriteText(assets / "config" / "remote-config.json", remote);

    std::vector<const Image*> sheet;
    for (const auto& p : previews) sheet.push_back(&p);
    // Pointers to covers are taken only now that the vector is complete; taken while it grew, they
    // could dangle. Pictures come first, then covers, eight to a row, which makes the sheet 8 *
    // (192 + 8) + 8 = 1608 pixels wide.
    for (const auto& c : covers) sheet.push_back(&c);
    ImageIo::WritePng(options.out / "contact-sheet.png", ContactSheet::Compose(sheet, 8, 192).ToImage8());

    if (!options.quiet) {
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
        fmt::print("generate: {} pictures of {}px, {} covers, {} sounds into {} in {:.1f} s with {} workers\n",
                   pictures.size(), options.size, covers.size(), SoundBank::All().size(), options.out.string(),
                   static_cast<double>(ms.count()) / 1000.0, workers);
    }
    return 0;
}

// Writes one JSON table per language from the sheets. A single bad row stops it with 1 before the
// first table is written, so no incomplete set is produced.
int ContentGenerator::WriteStrings(const std::filesystem::path& sheetsFolder, const std::filesystem::path& out) {
    std::vector<std::string> errors;
    const StringSheets sheets = StringSheets::Read(sheetsFolder, errors);
    if (!errors.empty()) {
        for (const auto& e : errors) fmt::print(stderr, "strings: {}\n", e);
        return 1;
    }
    // Every photo counts, installed or not, so the tables name every group the catalogue can have.
    std::vector<PictureSpec> photos;
    // The index goes in as the variant, the same link from picture to photo that Run uses to find
    // the entry again.
    for (size_t i = 0; i < PhotoList::All().size(); ++i) photos.push_back({PhotoList::All()[i].id, Family::Photo, static_cast<int>(i)});
    const CatalogueBuilder catalogue(PictureList::WithPhotos(photos));
    for (const auto& language : GameConfigs::Languages())
        ImageIo::WriteText(out / (language + ".json"),
                           Dump(GameConfigs::StringTables(language, sheets, catalogue.CategoryNames(), catalogue.CollectionNames())));
    return 0;
}

}  // namespace jigsaw::tools
