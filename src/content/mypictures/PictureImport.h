// Adding a player's own picture to the library: the file is read, its header checked against the
// decoder's caps, the picture checked (PictureValidation), decoded at most MaxPictureSide a side,
// and written as JPEG with a preview of the same shape (512 on its long side, at least 256 on its short); nothing is stored for a refused file. Each
// outcome names the file, for the log (English, with the reason) and for the player (a string key
// with the file's name as its argument). Blocking: a picture takes tens of milliseconds.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace jigsaw {

class MyPicturesLibrary;

enum class PictureImportOutcome { Added, Unreadable, NotAPicture, Broken, TooLarge, TooSmall, TooNarrow, NotSaved };

struct PictureImportResult {
    std::string path;    // as given
    std::string name;    // the file's name, for messages
    PictureImportOutcome outcome = PictureImportOutcome::Unreadable;
    std::string reason;  // what went wrong, in English, for the log
    std::string id;      // the library id when added
    std::string title;

    bool IsAdded() const { return outcome == PictureImportOutcome::Added; }
    // The string key of the player's message; "{0}" is the file's name.
    std::string_view MessageKey() const;
    // One log line: "My pictures: added <name> as <id>" or "My pictures: <name> not added: <reason>".
    std::string LogLine() const;
};

class PictureImport {
public:
    static constexpr int MaxPictureSide = 2048;  // as large as the catalogue's own pictures
    static constexpr int PreviewSide = 512;  // the long side, unless the short one would go under 256
    static constexpr int PictureQuality = 92;
    static constexpr int PreviewQuality = 88;
    // Larger files are refused before they are read: no JPEG or PNG within the decoder's pixel cap
    // comes near it.
    static constexpr std::uintmax_t MaxFileBytes = std::uintmax_t{96} << 20;

    // One file, whatever its name says; the content decides.
    static PictureImportResult Import(const std::string& path, MyPicturesLibrary& library);
    // Files as given, and folders: their .jpg, .jpeg and .png files in name order (not below). Every
    // result is logged.
    static std::vector<PictureImportResult> ImportAll(const std::vector<std::string>& paths, MyPicturesLibrary& library);
};

}  // namespace jigsaw
