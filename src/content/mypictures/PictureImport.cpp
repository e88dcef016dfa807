/*
 * Turns files the player picks into library entries: checks run from cheap to costly, then the
 * picture and its preview are encoded in memory, written to disk and entered in the list. The
 * first check that fails ends the import with an outcome and a reason, so up to the encoding there
 * is nothing on disk to undo. ImportAll expands folders into files and passes them one after
 * another to Import, which changes the library it is given, so a later file sees the ids taken by
 * earlier ones.
 */
#include "content/mypictures/PictureImport.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <fmt/format.h>

#include "content/mypictures/MyPicturesLibrary.h"
#include "content/mypictures/PictureNaming.h"
#include "content/textures/PictureValidation.h"
#include "platform/core/Log.h"
#include "platform/files/FileSystem.h"
#include "platform/image/ImageCodec.h"
#include "platform/image/ImageScaler.h"
#include "platform/render/Texture2D.h"

namespace jigsaw {

namespace {

namespace fs = std::filesystem;

PictureImportResult Refused(PictureImportResult result, PictureImportOutcome outcome, std::string reason) {
    result.outcome = outcome;
    result.reason = std::move(reason);
    return result;
}

// The product is taken in 64 bits, since two int sides could overflow before the comparison with
// the pixel cap.
bool IsTooLarge(const ImageHeader& header) {
    return header.width > ImageCodec::MaxSourceSide || header.height > ImageCodec::MaxSourceSide ||
           std::int64_t{header.width} * header.height > ImageCodec::MaxSourcePixels;
}

// The picture scaled to PreviewSide on its long side, same shape, but never under the cache's
// smallest side on its short one (a 4:1 panorama's preview is 1024 x 256); none when it is that small.
TexturePtr PreviewOf(const Texture2D& picture) {
    // The second operand of fit is MinSide * long / short rounded up, the long side at which the
    // short one still reaches MinSide. With MinSide 256, 2048 x 1536 gives 342, so PreviewSide
    // wins and the preview is 512 x 384; 2048 x 512 gives 1024, so it is 1024 x 256. A short side
    // of 0 would divide by zero, so the size must be checked before this call.
    const int longSide = std::max(picture.Width(), picture.Height());
    const int shortSide = std::min(picture.Width(), picture.Height());
    const int fit = std::max(PictureImport::PreviewSide, (PictureValidation::MinSide * longSide + shortSide - 1) / shortSide);
    int w = 0, h = 0;
    ImageScaler::FitSize(picture.Width(), picture.Height(), fit, w, h);
    if (w == picture.Width() && h == picture.Height()) return nullptr;
    return std::make_shared<Texture2D>(w, h, ImageScaler::Downscale(picture.PixelVector(), picture.Width(), picture.Height(), w, h));
}

// Writes bytes as path, making its folder; the reason on failure.
std::string WriteFile(const std::string& path, const Bytes& bytes) {
    // An empty string means success here, which is why Import can chain two writes on why.empty().
    if (const FileError made = FileSystem::CreateFolders(fs::path(path).parent_path().string()); !made.IsOk())
        return made.message;
    if (const FileError written = FileSystem::WriteAtomic(path, bytes); !written.IsOk()) return written.message;
    return {};
}

bool IsPictureName(const fs::path& path) {
    std::string ext = path.extension().string();
    // The cast through unsigned char matters: std::tolower is undefined for negative values, which
    // bytes of non-ASCII names can be where char is signed.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".jpg" || ext == ".jpeg" || ext == ".png";
}

}  // namespace

std::string_view PictureImportResult::MessageKey() const {
    switch (outcome) {
        case PictureImportOutcome::Added: return "mypictures_added";
        case PictureImportOutcome::Unreadable: return "mypictures_unreadable";
        case PictureImportOutcome::NotAPicture: return "mypictures_not_a_picture";
        case PictureImportOutcome::Broken: return "mypictures_broken";
        case PictureImportOutcome::TooLarge: return "mypictures_too_large";
        case PictureImportOutcome::TooSmall: return "mypictures_too_small";
        case PictureImportOutcome::TooNarrow: return "mypictures_too_narrow";
        case PictureImportOutcome::NotSaved: return "mypictures_not_saved";
    }
    // Reached just for a value outside the enum; a new outcome needs its own case above or the
    // player is told the file is unreadable.
    return "mypictures_unreadable";
}

std::string PictureImportResult::LogLine() const {
    if (IsAdded()) return fmt::format("My pictures: added {} as {}", path, id);
    return fmt::format("My pictures: {} not added: {}", path, reason);
}

PictureImportResult PictureImport::Import(const std::string& path, MyPicturesLibrary& library) {
    PictureImportResult result;
    result.path = path;
    result.name = fs::path(path).filename().string();
    std::error_code error;
    // With an error code this gives false instead of throwing, so a missing path, a folder and a
    // path that cannot be queried all end here.
    if (!fs::is_regular_file(path, error)) return Refused(result, PictureImportOutcome::Unreadable, "no such file");
    const std::uintmax_t size = fs::file_size(path, error);
    if (error) return Refused(result, PictureImportOutcome::Unreadable, error.message());
    if (size > MaxFileBytes)
        return Refused(result, PictureImportOutcome::TooLarge, fmt::format("{} bytes, at most {}", size, MaxFileBytes));

    Bytes bytes;
    if (const FileError read = FileSystem::ReadAll(path, bytes); !read.IsOk())
        return Refused(result, PictureImportOutcome::Unreadable, read.message);
    ImageHeader header;
    if (std::string why; !ImageCodec::ReadHeader(bytes, header, why)) {
        // A failed header may still be partly filled in, and that decides the message: no known
        // format is not a picture, sizes over the caps are too large, and anything else is a
        // broken file.
        if (header.format == ImageFormat::Unknown) return Refused(result, PictureImportOutcome::NotAPicture, why);
        return Refused(result, IsTooLarge(header) ? PictureImportOutcome::TooLarge : PictureImportOutcome::Broken, why);
    }
    // Tested apart from the full check so that a short side under MinSide is reported as too
    // small; whatever Check refuses after this is put down to the shape.
    if (std::min(header.width, header.height) < PictureValidation::MinSide)
        return Refused(result, PictureImportOutcome::TooSmall, PictureValidation::Check(header.width, header.height));
    if (std::string why = PictureValidation::Check(header.width, header.height); !why.empty())
        return Refused(result, PictureImportOutcome::TooNarrow, why);

    ImageResult decoded = ImageCodec::Decode(bytes, MaxPictureSide);
    // The file's bytes, up to 96 MiB, are no longer needed, so they go before the encoders need
    // memory of their own.
    bytes = Bytes();
    if (!decoded.IsOk()) return Refused(result, PictureImportOutcome::Broken, decoded.error);
    const Texture2D& picture = *decoded.texture;
    // Decoding to MaxPictureSide shrinks the short side as well (4096 x 500 would become 2048 x
    // 250), so the size that will be stored is checked again.
    if (std::string why = PictureValidation::Check(picture); !why.empty())
        return Refused(result, PictureImportOutcome::TooSmall, why);

    Bytes jpeg, preview;
    std::string why;
    // Null means the picture is already preview-sized; it is then encoded a second time at
    // PreviewQuality, so both files exist for every added picture.
    const TexturePtr small = PreviewOf(picture);
    if (!ImageCodec::EncodeJpeg(picture, jpeg, why, PictureQuality) ||
        !ImageCodec::EncodeJpeg(small ? *small : picture, preview, why, PreviewQuality))
        return Refused(result, PictureImportOutcome::NotSaved, why);

    result.title = PictureNaming::Title(path);
    // A name counts as taken if it is in the list or if its full-size file is on disk. The second
    // test protects pictures whose list was broken and read as empty.
    result.id = PictureNaming::UniqueId(PictureNaming::IdStem(result.title), [&library](std::string_view id) {
        return library.Contains(id) || FileSystem::Exists(library.PicturePath(id, true));
    });
    const std::string picturePath = library.PicturePath(result.id, true), previewPath = library.PicturePath(result.id, false);
    // Files come before the list entry, so a saved list does not name a picture that failed to be
    // written. The preview is tried after the picture succeeds, and why keeps the first failure.
    if (why = WriteFile(picturePath, jpeg); why.empty()) why = WriteFile(previewPath, preview);
    if (why.empty() && library.Add({result.id, result.title, picture.Width(), picture.Height()}, why)) {
        result.outcome = PictureImportOutcome::Added;
        return result;
    }
    // Nothing half-stored: the files go when the list could not take them.
    FileSystem::Remove(picturePath);
    FileSystem::Remove(previewPath);
    return Refused(result, PictureImportOutcome::NotSaved, why);
}

std::vector<PictureImportResult> PictureImport::ImportAll(const std::vector<std::string>& paths, MyPicturesLibrary& library) {
    std::vector<std::string> files;
    for (const std::string& path : paths) {
        std::error_code error;
        // A path that cannot be queried is also kept as a file, so Import refuses it and the
        // caller still gets a result for it.
        if (!fs::is_directory(path, error)) {
            files.push_back(path);
            continue;
        }
        std::vector<std::string> inFolder;
        for (const auto& entry : fs::directory_iterator(path, error))
            if (entry.is_regular_file(error) && IsPictureName(entry.path())) inFolder.push_back(entry.path().string());
        if (error) Log::Warning("My pictures: the folder {} could not be read whole: {}", path, error.message());
        // Sorted within the folder, so the order of the given paths stays. The order is by bytes:
        // "B.jpg" comes before "a.jpg", and "10.jpg" before "2.jpg".
        std::sort(inFolder.begin(), inFolder.end());
        files.insert(files.end(), inFolder.begin(), inFolder.end());
    }
    std::vector<PictureImportResult> results;
    results.reserve(files.size());
    for (const std::string& file : files) {
        results.push_back(Import(file, library));
        const PictureImportResult& r = results.back();
        if (r.IsAdded()) Log::Info("{}", r.LogLine());
        else Log::Warning("{}", r.LogLine());
    }
    return results;
}

}  // namespace jigsaw
