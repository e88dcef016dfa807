/*
 * Fills the music controller's clip fields from a folder of WAV files and counts what loaded. The
 * controller picks its main loop at scene start, so main loops loaded later are chosen from at the
 * next one.
 */
#include "services/audio/SoundFolder.h"

#include <filesystem>

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "services/audio/MusicController.h"

namespace jigsaw {

std::string SoundFolder::MainMusicFile(int index) { return "music_main_" + std::to_string(index) + ".wav"; }

bool SoundFolder::LoadInto(const std::string& folder, MusicController& controller) {
    // With an error code passed in, is_directory reports a failed lookup as false instead of
    // throwing.
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        Log::Warning("MusicController. No sounds found in {} (no such folder)", folder);
        return false;
    }
    int loaded = 0;
    // Counts only clips that loaded; a null result is still assigned, so it replaces whatever the
    // field held before.
    auto load = [&](const char* file) {
        AudioClipPtr clip = AudioClip::Load((std::filesystem::path(folder) / file).string());
        if (clip) ++loaded;
        return clip;
    };
    controller.soundGrab = load("grab.wav");
    controller.soundDrop = load("drop.wav");
    controller.soundAssemble = load("assemble.wav");
    controller.soundClick = load("click.wav");
    controller.soundDialog = load("dialog.wav");
    controller.soundFiltration = load("filtration.wav");
    controller.soundSpecialPiece = load("special_piece.wav");
    controller.musicWin = load("music_win.wav");
    controller.musicLose = load("music_lose.wav");

    controller.musicMainList.clear();
    // Failed files are skipped, so the list holds no null entries: if only music_main_1.wav loads,
    // the list has one clip and musicMain is that clip.
    for (int i = 0; i < MainMusicCount; ++i)
        if (AudioClipPtr clip = load(MainMusicFile(i).c_str())) controller.musicMainList.push_back(std::move(clip));
    controller.useMusicMainList = !controller.musicMainList.empty();
    controller.musicMain = controller.useMusicMainList ? controller.musicMainList.front() : nullptr;

    if (loaded == 0) Log::Warning("MusicController. No sounds found in {}", folder);
    return loaded > 0;
}

}  // namespace jigsaw
