// `jigsaw-content strings SHEETS OUT` writes OUT/<language>.json, the string tables of every language,
// from the text sheets and the catalogue's group titles (a step of its own, so that editing a text
// does not repaint every picture).
// `jigsaw-content generate OUT`: everything the game shows, written deterministically into OUT:
//   OUT/host/      the bundled picture host (preview/<id>, puzzles/<id>, catalogue and remote config JSON)
//   OUT/assets/    the game's built-in resources (config/, knobs/, audio/, TutorialImage/, licences/:
//                  the licence texts of the photo packages used)
//   OUT/contact-sheet.png   every preview on one sheet
#pragma once

#include <filesystem>
#include <string>

namespace jigsaw::tools {

class ContentGenerator {
public:
    struct Options {
        std::filesystem::path out;
        int size = 2048;       // side of the full-size pictures
        int count = 0;         // number of pictures, 0 = all
        int jobs = 0;          // worker threads, 0 = a default for this machine
        std::string only;      // when set, only pictures whose id contains this text
        bool quiet = false;
        // Review aid: also write OUT/inspect/<id>.png, the picture at half size beside a 1:1 crop.
        bool inspect = false;
        // Where the photo packages are installed ("/"; tests point it at a folder of their own).
        std::filesystem::path photoRoot = "/";
        // When set, a Makefile-style list of the files read (photos, licence texts), for the build.
        std::filesystem::path depfile;
        std::string depfileTarget;
        // Prints the detail measure of every picture.
        bool detailReport = false;
    };

    // Returns 0 on success; prints what failed otherwise.
    static int Run(const Options& options);
    static int WriteStrings(const std::filesystem::path& sheetsFolder, const std::filesystem::path& out);
};

}  // namespace jigsaw::tools
