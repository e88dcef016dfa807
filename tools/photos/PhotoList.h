// The photographs of the bundled catalogue: wallpapers that Debian packages ship under licences
// allowing a game to redistribute and cut them. Each entry names its package, its file, and the
// credit its copyright file or metadata gives (author, licence, copyright line). The files are read
// where the packages installed them; a photo whose package is missing is left out of the catalogue.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace jigsaw::tools {

enum class PhotoSubject { Animals, Flowers, Landscapes, StillLife, Nature };

struct PhotoSpec {
    std::string id;        // file name on the host
    std::string package;   // the Debian package that installs it
    std::string path;      // absolute path as installed
    std::string title;
    PhotoSubject subject;
    std::string author;
    std::string licence;     // SPDX-like short name
    std::string licenceUrl;
    std::string sourceUrl;   // where the package's upstream keeps the picture
    std::string copyright;   // the notice as the package states it; empty when the licence needs none
    // Where the square sits along the long side: -1 at the start (left or top), 0 centred, 1 at the end.
    float cropOffset = 0.0f;
};

// What the credits say about every photo: the changes made to it.
inline constexpr const char* kPhotoChanges = "cropped and cut into puzzle pieces";

class PhotoList {
public:
    static const std::vector<PhotoSpec>& All();
    static const char* SubjectName(PhotoSubject subject);
    // The installed file of `photo` under `root` ("/" normally; tests point it elsewhere).
    static std::filesystem::path FileOf(const PhotoSpec& photo, const std::filesystem::path& root);
    // The files that carry a package's licence texts (its Debian copyright file, the wallpapers' own
    // licence file where there is one, the GNU licences it refers to), each with the name it is
    // installed under in the game's assets/licences/.
    struct LicenceFile {
        std::string path;
        std::string name;
    };
    static std::vector<LicenceFile> LicenceFiles(const std::string& package);
};

}  // namespace jigsaw::tools
