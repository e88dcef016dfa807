// The game's sound files as the content generator writes them: one folder of WAV files with fixed
// names. Which folder is a setting (the build tree's generated assets in development).
#pragma once

#include <string>

namespace jigsaw {

class MusicController;

class SoundFolder {
public:
    static constexpr int MainMusicCount = 3;  // music_main_0.wav .. music_main_2.wav

    // Loads every clip of the folder into the controller's clip fields and switches on the list of
    // main loops. A missing or broken file is logged and leaves its field empty, so that sound is
    // simply not played; a missing folder is logged and changes nothing. False when nothing at all
    // could be loaded.
    static bool LoadInto(const std::string& folder, MusicController& controller);

    // The file name of the i-th main loop.
    static std::string MainMusicFile(int index);
};

}  // namespace jigsaw
