// services/audio/ owns the game's background music and sound effects and the two audio switches
// (music on/off, sounds on/off) kept in the preference store.
//
// MusicController is one long-lived component on an object tagged "MusicController": it registers
// itself as the singleton and survives scene loads, keeping its two players. Every scene start
// (the first one and each one after a load) does what a fresh controller would do: pick this
// scene's main loop, read the stored switches again (so a change made in one scene applies in the
// next) and, with music on, start the main loop from its beginning, fading in from silence.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/EffectsChannel.h"
#include "platform/audio/MusicChannel.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/MonoSingleton.h"
#include "platform/scene/Ref.h"

namespace jigsaw {

class Scene;
class Toggle;

class MusicController : public MonoSingleton<MusicController> {
public:
    static constexpr std::string_view MUSIC_PLAYER_KEY = "MusicPlayer";
    static constexpr std::string_view SOUND_PLAYER_KEY = "SoundPlayer";
    static constexpr std::string_view TAG = "MusicController";

    // Scene settings.
    float musicVolume = 0.6f;
    float _musicFade = 10.0f;  // seconds of the fade-in at scene start

    AudioClipPtr musicMain;
    AudioClipPtr musicWin;
    AudioClipPtr musicLose;
    bool useMusicMainList = false;
    std::vector<AudioClipPtr> musicMainList;
    AudioClipPtr soundClick;
    AudioClipPtr soundDialog;
    AudioClipPtr soundGrab;
    AudioClipPtr soundDrop;
    AudioClipPtr soundAssemble;
    AudioClipPtr soundFiltration;
    AudioClipPtr soundSpecialPiece;

    // Either may be set before the first frame; missing ones are created at scene start.
    std::unique_ptr<MusicChannel> musicPlayer;
    std::unique_ptr<EffectsChannel> soundPlayer;

    // Optional switches that mirror the state (set without raising their own change handlers). The
    // controller outlives scenes, so a switch of a scene that went reads as none.
    Ref<Toggle> musicToggleUI;
    Ref<Toggle> soundToggleUI;

    // The main loop chosen for the current scene.
    AudioClipPtr currentMainMusic;

    // The stored switches; a value above 0 means on. A new player has music off and sounds on.
    static bool IsMusicEnabled();
    static bool IsSoundEnabled();

    void SetMusicActive(bool on);
    void SetSoundActive(bool on);
    // Applies the stored switches to the players (and the once-only music-on rule for new players).
    void LoadAudioActivity();

    void PlayMusic(const AudioClipPtr& clip, bool loop);
    // Keeps the current loop flag.
    void PlayMusic(const AudioClipPtr& clip);
    // Win and lose music play once over no main loop; the main loop loops.
    void PlayWinMusic() { PlayMusic(musicWin, false); }
    void PlayLoseMusic() { PlayMusic(musicLose, false); }
    void PlayMainMusic() { PlayMusic(currentMainMusic, true); }

    // One-shot effects over whatever plays; dropped (not queued) while sounds are off.
    void PlaySound(const AudioClipPtr& clip);
    void PlaySoundGrab() { PlaySound(soundGrab); }
    void PlaySoundAssemble() { PlaySound(soundAssemble); }
    void PlaySoundFiltration() { PlaySound(soundFiltration); }
    void PlaySoundDrop() { PlaySound(soundDrop); }
    void PlaySoundClick() { PlaySound(soundClick); }
    void PlaySoundSpecialPiece() { PlaySound(soundSpecialPiece); }

    bool IsFadingIn() const { return _fading; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void OnSceneStart();
    void OnSceneLoaded(Scene& scene);
    void ChooseMainMusic();
    void CreateMissingPlayers();
    void StartMainMusicFadingIn();
    void StopFade();
    void StepFade();

    bool _fading = false;
    float _fadeElapsed = 0.0f;
};

}  // namespace jigsaw
