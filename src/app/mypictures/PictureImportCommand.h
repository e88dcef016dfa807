// `jigsaw --add-pictures PATH...`: adds the pictures to My pictures in the data folder and exits,
// printing what became of each file and a summary line. Nothing of the game starts.
#pragma once

#include <string>
#include <vector>

namespace jigsaw {

class PictureImportCommand {
public:
    // 0 when every file was added, 1 when any was refused or nothing was found, 2 when the data
    // folder cannot be used.
    static int Run(const std::string& dataDir, const std::vector<std::string>& paths);
};

}  // namespace jigsaw
