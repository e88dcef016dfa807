// A picture host laid out like the bundled one whose main catalogue lists every picture several times
// under new ids (symbolic links to the same files), so a soak meets more pictures than the picture
// cache may keep in memory, and the win screen has unplayed pictures to offer for longer.
#pragma once

#include <string>

#include "support/TempFolder.h"

namespace jigsaw::soak {

class CopiedHost {
public:
    // copies: how many times each picture of the main catalogue is listed (1: the bundled catalogue).
    CopiedHost(const std::string& bundledHost, int copies);

    bool IsReady() const { return _ready; }
    const std::string& Error() const { return _error; }
    std::string Path() const { return _folder.Path().string(); }
    int PictureCount() const { return _pictures; }

private:
    bool Build(const std::string& bundledHost, int copies);

    test::TempFolder _folder;
    bool _ready = false;
    int _pictures = 0;
    std::string _error;
};

}  // namespace jigsaw::soak
