/*
 * Plays background music and sound effects through two channels and keeps their on/off state in
 * the preference store. Start and the scene-loaded event both lead to OnSceneStart, which picks
 * the main loop, creates absent channels and then applies the stored switches. The fade-in runs
 * beside this: starting the main loop at scene start sets it going, Update advances it, and
 * switching music off ends it.
 */
#include "services/audio/MusicController.h"

#include <algorithm>

#include "content/store/Constants.h"
#include "content/store/UserDataStorage.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/widgets/Toggle.h"

namespace jigsaw {

namespace {
void Mirror(const Ref<Toggle>& toggle, bool on) {
    if (toggle) toggle->SetIsOnWithoutNotify(on);
}
}  // namespace

bool MusicController::IsMusicEnabled() { return PreferenceStore::Main().GetInt(MUSIC_PLAYER_KEY, 0) > 0; }

bool MusicController::IsSoundEnabled() { return PreferenceStore::Main().GetInt(SOUND_PLAYER_KEY, 1) > 0; }

void MusicController::Awake() {
    GetGameObject().SetTag(std::string(TAG));
    InstanceOverride();
}

// The controller outlives scenes; each new scene starts its music as a fresh controller would.
void MusicController::OnEnable() { SceneManager::Get().SceneLoaded.Add(this, &MusicController::OnSceneLoaded); }

// Takes off the handler that OnEnable added, so a disabled controller no longer reacts to scene
// loads.
void MusicController::OnDisable() { SceneManager::Get().SceneLoaded.Remove(this, &MusicController::OnSceneLoaded); }

void MusicController::Start() { OnSceneStart(); }

void MusicController::Update() { StepFade(); }

void MusicController::OnSceneLoaded(Scene&) { OnSceneStart(); }

// The order matters: a music channel is created only if a main loop has been chosen, and
// LoadAudioActivity skips a channel that does not exist yet.
void MusicController::OnSceneStart() {
    ChooseMainMusic();
    CreateMissingPlayers();
    LoadAudioActivity();
}

// Runs at each scene start, so with the list in use the loop may differ from scene to scene. The
// choice may be null when musicMain is unset, and then no music channel is created.
void MusicController::ChooseMainMusic() {
    if (useMusicMainList && !musicMainList.empty())
        currentMainMusic = musicMainList[static_cast<size_t>(Random::Range(0, static_cast<int>(musicMainList.size())))];
    else
        currentMainMusic = musicMain;
}

void MusicController::CreateMissingPlayers() {
    if (!soundPlayer && (soundClick || soundDialog)) {
        soundPlayer = std::make_unique<EffectsChannel>();
        SetSoundActive(IsSoundEnabled());
    }
    if (!musicPlayer && currentMainMusic) {
        musicPlayer = std::make_unique<MusicChannel>();
        musicPlayer->SetVolume(musicVolume);
        musicPlayer->SetClip(currentMainMusic);
        SetMusicActive(IsMusicEnabled());
    }
}

void MusicController::LoadAudioActivity() {
    // Music is switched on once for a new player when the remote flag asks for it; afterwards the
    // player's own choice stands. The rule only counts as used once there was a player to switch.
    if (musicPlayer && UserDataStorage::IsStartEnableMusicInMenu() && Constants::SessionsCount() < 2 &&
        !UserDataStorage::IsStartEnableMusicInMenuActivated()) {
        // Stores the switch as on before IsMusicEnabled is read below, so the same call goes on to
        // start the fade-in.
        SetMusicActive(true);
        UserDataStorage::SetStartEnableMusicInMenuActivated(true);
    }
    if (musicPlayer) {
        const bool on = IsMusicEnabled();
        musicPlayer->SetEnabled(on);
        Mirror(musicToggleUI, on);
        // Starting again from silence also replaces the full-volume start that SetMusicActive may
        // just have made.
        if (on) StartMainMusicFadingIn();
        else StopFade();
    }
    if (soundPlayer) {
        const bool on = IsSoundEnabled();
        soundPlayer->SetEnabled(on);
        Mirror(soundToggleUI, on);
    }
}

void MusicController::SetMusicActive(bool on) {
    if (!musicPlayer) return;
    Mirror(musicToggleUI, on);
    PreferenceStore::Main().SetInt(MUSIC_PLAYER_KEY, on ? 1 : 0);
    // The toggle and the stored value are already updated here; leaving now keeps a repeated "on"
    // from restarting the loop that is playing.
    if (musicPlayer->IsEnabled() == on) return;
    musicPlayer->SetEnabled(on);
    if (on) {
        musicPlayer->Play(currentMainMusic, true);
    } else {
        // A fade cut short would leave the next switch-on too quiet.
        StopFade();
    }
}

void MusicController::SetSoundActive(bool on) {
    if (!soundPlayer) return;
    Mirror(soundToggleUI, on);
    PreferenceStore::Main().SetInt(SOUND_PLAYER_KEY, on ? 1 : 0);
    soundPlayer->SetEnabled(on);
}

// Dropped while music is off. A running fade is not stopped, so a clip started during one goes on
// getting louder with it.
void MusicController::PlayMusic(const AudioClipPtr& clip, bool loop) {
    if (!musicPlayer || !musicPlayer->IsEnabled() || !clip) return;
    musicPlayer->Play(clip, loop);
}

void MusicController::PlayMusic(const AudioClipPtr& clip) {
    if (musicPlayer) PlayMusic(clip, musicPlayer->IsLooping());
}

void MusicController::PlaySound(const AudioClipPtr& clip) {
    if (!soundPlayer || !soundPlayer->IsEnabled() || !clip) return;
    soundPlayer->PlayOneShot(clip);
}

void MusicController::StartMainMusicFadingIn() {
    musicPlayer->SetVolume(0.0f);
    musicPlayer->Play(currentMainMusic, true);
    _fading = true;
    _fadeElapsed = 0.0f;
}

// Puts the volume back to musicVolume as well as ending the fade, because StepFade may have left
// it anywhere between zero and that.
void MusicController::StopFade() {
    _fading = false;
    if (musicPlayer) musicPlayer->SetVolume(musicVolume);
}

void MusicController::StepFade() {
    if (!_fading || !musicPlayer) return;
    // Real time, so the music keeps fading in while the game is paused.
    _fadeElapsed += Time::UnscaledDeltaTime();
    // A fade time of zero or less counts as finished at the first step, which also avoids dividing
    // by zero. The cap at 1 keeps a long frame from pushing the volume past musicVolume.
    const float progress = _musicFade > 0.0f ? std::min(1.0f, _fadeElapsed / _musicFade) : 1.0f;
    // With musicVolume 0.6 and a 10 second fade, 2.5 seconds in gives progress 0.25 and volume
    // 0.15.
    musicPlayer->SetVolume(musicVolume * progress);
    if (progress >= 1.0f) _fading = false;
}

}  // namespace jigsaw
