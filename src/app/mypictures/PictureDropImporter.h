// Pictures dropped on the window go to My pictures: every file dropped in a frame is imported
// (PictureImport), the catalogue takes the new ones at once (the menu is built again to list them,
// unless a picture is being chosen or loaded), and the scene's message popup tells the player what
// became of each file, by name.
#pragma once

#include <string>
#include <vector>

#include "content/mypictures/PictureImport.h"
#include "platform/scene/Component.h"

namespace jigsaw {

class PictureDropImporter : public Component {
public:
    // Made once in the persistent scene.
    static PictureDropImporter& Install();

    // What the player is told about these results, in the current language: one line a file.
    static std::string Message(const std::vector<PictureImportResult>& results);
    // Imports the files, publishes the new pictures and tells the player.
    void Import(const std::vector<std::string>& paths);

protected:
    void Update() override;

private:
    // Shows what is waiting to be told, once the scene to tell it in is up.
    void Tell();

    std::string _untold;
    bool _menuReloading = false;
};

}  // namespace jigsaw
