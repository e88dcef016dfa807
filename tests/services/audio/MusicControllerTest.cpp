/*
 * Drives MusicController through scene loads on a headless engine, with generated WAV tones as its
 * sounds, and checks what plays, what is stored and what survives from scene to scene. The fixture
 * writes the tones to a temporary folder, opens the audio device and registers two scenes: one
 * builds a controller and loads the folder into it, the other has none and so shows what the
 * surviving controller does on a later load. Stored switches and the fade length have to be set
 * before Start or Load, because they are read while a scene is built or started.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "content/store/Constants.h"
#include "content/store/UserDataStorage.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/widgets/Toggle.h"
#include "services/audio/MusicController.h"
#include "services/audio/SoundFolder.h"
#include "support/HeadlessEngine.h"
#include "support/ScopedMainStore.h"
#include "support/TempFolder.h"

namespace jigsaw {
namespace {

// A 16-bit mono PCM WAV tone: enough for the mixer to decode and play.
void WriteTone(const std::string& path, float seconds, float hertz) {
    constexpr int rate = 22050;
    // The fraction of a frame is cut off. A 0.5 s tone has 11025 frames, so 22050 bytes of sample
    // data.
    const auto frames = static_cast<std::uint32_t>(seconds * rate);
    std::vector<std::int16_t> samples(frames);
    for (std::uint32_t i = 0; i < frames; ++i)
        samples[i] = static_cast<std::int16_t>(6000.0 * std::sin(6.2831853 * hertz * i / rate));
    // Both helpers write the integer in the host's byte order, so the header is valid WAV on
    // little-endian hosts.
    auto u32 = [](std::ofstream& o, std::uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::ofstream& o, std::uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    std::ofstream o(path, std::ios::binary);
    const std::uint32_t bytes = frames * 2;
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the whole fmt chunk and
    // 8 for the data chunk's header make 36, plus the samples. For the 0.5 s tone that is 22086.
    o.write("RIFF", 4); u32(o, 36 + bytes); o.write("WAVE", 4);
    // A 16-byte format body: PCM, one channel, the sample rate, 44100 bytes per second, 2 bytes
    // per frame and 16 bits per sample. The second and third sizes follow from mono 16-bit and
    // must change with the channel count or sample width.
    o.write("fmt ", 4); u32(o, 16); u16(o, 1); u16(o, 1); u32(o, rate); u32(o, rate * 2); u16(o, 2); u16(o, 16);
    o.write("data", 4); u32(o, bytes);
    o.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

// Members are destroyed in reverse order, so the engine goes first, while the store and the sound
// folder still exist. Keep it declared last.
class MusicControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument 0 keeps a driver that the environment already chose. It has to be set
        // before the device is opened, which is when SDL looks for a driver.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_TRUE(engine.IsReady());
        ASSERT_TRUE(AudioDevice::Open());
        const char* files[] = {"grab.wav", "drop.wav", "assemble.wav", "click.wav", "dialog.wav",
                               "filtration.wav", "special_piece.wav", "music_win.wav", "music_lose.wav"};
        float hertz = 300.0f;
        // The pitch is raised before each call, so the nine files run from 340 to 660 Hz and the
        // main loops go on from 700 Hz. No two files hold the same tone.
        for (const char* f : files) WriteTone(sounds / f, 0.5f, hertz += 40.0f);
        for (int i = 0; i < SoundFolder::MainMusicCount; ++i)
            WriteTone(sounds / SoundFolder::MainMusicFile(i), 3.0f, hertz += 40.0f);
        // A scene with the controller, as the start-up object carries it, and one without.
        SceneManager::Get().RegisterScene("MainScene", [this](Scene& s) {
            auto& mc = s.CreateGameObject("MusicController").AddComponent<MusicController>();
            // Read when the scene is built, not when it is registered, so a test can still change
            // fade after SetUp as long as it does so before its first load.
            mc._musicFade = fade;
            SoundFolder::LoadInto(sounds.Path().string(), mc);
        });
        SceneManager::Get().RegisterScene("PuzzleScene", [](Scene& s) { s.CreateGameObject("GameController"); });
    }
    void TearDown() override {
        // The controller outlives single scenes, so it has to be dropped here, while the device
        // its players use is still open.
        SceneManager::Get().Reset();
        AudioDevice::Close();
        // The time scale is global and the fade test leaves it at zero, which would otherwise
        // carry over into the next test.
        Time::SetTimeScale(1.0f);
    }

    // Loads a scene and runs its first frame, where the controller starts the scene's music.
    void Load(const std::string& name) {
        SceneManager::Get().LoadScene(name);
        engine.Step(2);
    }
    // Returns the controller built by MainScene. The reference stays usable across later loads
    // because the controller survives them, but not across SceneManager's Reset.
    MusicController& Start() {
        Load("MainScene");
        MusicController* mc = MusicController::Instance();
        // The ASSERT macros return void, so they cannot be used in a function that returns a
        // reference.
        EXPECT_NE(mc, nullptr);
        return *mc;
    }

    float fade = 1.0f;
    test::ScopedMainStore store;
    test::TempFolder sounds;
    testing::HeadlessEngine engine;
};

// The rule needs the flag set, a session count below 2 and no earlier use. Each row after the
// first two changes one of these, and the last two rows show the music staying off.
TEST_F(MusicControllerTest, NewPlayersStartWithMusicOffUnlessTheStartUpRuleSwitchesItOnOnce) {
    struct Case {
        const char* name;
        bool startUpFlag;
        int sessions;
        bool alreadyActivated;
        // The expected outcome, not an input.
        bool musicOn;
    };
    const Case cases[] = {
        {"flag off", false, 0, false, false},
        {"first session", true, 0, false, true},
        {"second session", true, 1, false, true},
        {"third session", true, 2, false, false},
        {"rule already used", true, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case ends by storing music off, and that choice must not reach the next case.
        store.Store().DeleteAll();
        UserDataStorage::SetStartEnableMusicInMenu(c.startUpFlag);
        UserDataStorage::SetStartEnableMusicInMenuActivated(c.alreadyActivated);
        Constants::SetSessionsCount(c.sessions);
        // The switches start in the other position, so only mirroring puts them right.
        Ref<Toggle> musicSwitch, soundSwitch;
        // Without this the controller kept from the previous case would remain the instance, and
        // the new one, with its sounds and switches, would be turned away as a duplicate.
        SceneManager::Get().Reset();
        SceneManager::Get().RegisterScene("Mirrored", [&](Scene& s) {
            auto& mc = s.CreateGameObject("MusicController").AddComponent<MusicController>();
            SoundFolder::LoadInto(sounds.Path().string(), mc);
            musicSwitch = &s.CreateUIObject("MusicSwitch").AddComponent<Toggle>();
            soundSwitch = &s.CreateUIObject("SoundSwitch").AddComponent<Toggle>();
            musicSwitch->SetIsOnWithoutNotify(!c.musicOn);
            soundSwitch->SetIsOnWithoutNotify(false);
            mc.musicToggleUI = musicSwitch;
            mc.soundToggleUI = soundSwitch;
        });
        Load("Mirrored");
        MusicController& mc = *MusicController::Instance();

        EXPECT_EQ(MusicController::IsMusicEnabled(), c.musicOn);
        EXPECT_EQ(mc.musicPlayer->IsPlaying(), c.musicOn);
        // The default of -1 tells a missing key from a stored 0, so this also shows that the scene
        // start writes the switch when music stays off.
        EXPECT_EQ(store.Store().GetInt("MusicPlayer", -1), c.musicOn ? 1 : 0);
        EXPECT_TRUE(MusicController::IsSoundEnabled());
        EXPECT_TRUE(mc.soundPlayer->IsEnabled());
        ASSERT_TRUE(musicSwitch);
        EXPECT_EQ(musicSwitch->IsOn(), c.musicOn);
        ASSERT_TRUE(soundSwitch);
        EXPECT_TRUE(soundSwitch->IsOn());
        // The mark is set if it was set before or if the rule has just fired. In the third session
        // neither holds (false || false), so the rule stays unused.
        EXPECT_EQ(UserDataStorage::IsStartEnableMusicInMenuActivated(), c.alreadyActivated || c.musicOn);

        // Afterwards the player's own choice stands, in this scene and the next.
        mc.SetMusicActive(false);
        SceneManager::Get().RegisterScene("Next", [](Scene&) {});
        Load("Next");
        EXPECT_FALSE(MusicController::IsMusicEnabled());
        EXPECT_FALSE(mc.musicPlayer->IsPlaying());
    }
}

TEST_F(MusicControllerTest, SwitchesAreStoredAndSilenceAndRestoreMusicAndEffects) {
    // Keeps the start-up rule out of the way, so that the first SetMusicActive(true) is a real
    // change from off to on.
    UserDataStorage::SetStartEnableMusicInMenu(false);
    MusicController& mc = Start();
    ASSERT_FALSE(mc.musicPlayer->IsPlaying());

    mc.SetMusicActive(true);
    EXPECT_TRUE(mc.musicPlayer->IsPlaying());
    EXPECT_EQ(mc.musicPlayer->Clip(), mc.currentMainMusic) << "switching on starts the main loop";
    EXPECT_TRUE(mc.musicPlayer->IsLooping());
    mc.PlaySoundClick();
    EXPECT_EQ(mc.soundPlayer->PlayingCount(), 1);

    mc.SetMusicActive(false);
    mc.SetSoundActive(false);
    EXPECT_FALSE(mc.musicPlayer->IsPlaying());
    EXPECT_EQ(mc.soundPlayer->PlayingCount(), 0) << "sounds already playing stop too";
    // Both requests are made while the switches are off. The checks after switching back on show
    // whether they left anything behind.
    mc.PlayMainMusic();
    mc.PlaySoundGrab();
    EXPECT_FALSE(mc.musicPlayer->IsPlaying());
    EXPECT_EQ(mc.soundPlayer->PlayingCount(), 0);

    store.Reopen();  // what the next launch reads
    EXPECT_EQ(store.Store().GetInt("MusicPlayer", -1), 0);
    EXPECT_EQ(store.Store().GetInt("SoundPlayer", -1), 0);
    EXPECT_FALSE(MusicController::IsMusicEnabled());
    EXPECT_FALSE(MusicController::IsSoundEnabled());

    mc.SetMusicActive(true);
    mc.SetSoundActive(true);
    EXPECT_TRUE(mc.musicPlayer->IsPlaying());
    EXPECT_EQ(mc.soundPlayer->PlayingCount(), 0) << "sounds asked for while off were dropped, not queued";
    mc.PlaySoundDrop();
    EXPECT_EQ(mc.soundPlayer->PlayingCount(), 1);
    store.Reopen();
    EXPECT_EQ(store.Store().GetInt("MusicPlayer", -1), 1);
    EXPECT_EQ(store.Store().GetInt("SoundPlayer", -1), 1);

    // Switching on again while on keeps what plays instead of restarting the main loop.
    mc.PlayWinMusic();
    mc.SetMusicActive(true);
    EXPECT_EQ(mc.musicPlayer->Clip(), mc.musicWin);
    EXPECT_TRUE(mc.musicPlayer->IsPlaying());
}

TEST_F(MusicControllerTest, EachEffectPlaysThroughTheEffectsChannelOnlyWhileSoundsAreOn) {
    using Play = void (MusicController::*)();
    const Play effects[] = {&MusicController::PlaySoundGrab,       &MusicController::PlaySoundAssemble,
                            &MusicController::PlaySoundFiltration, &MusicController::PlaySoundDrop,
                            &MusicController::PlaySoundClick,      &MusicController::PlaySoundSpecialPiece};
    MusicController& mc = Start();
    // No frames are stepped in the loop and each tone lasts half a second, so the earlier effects
    // are still expected to play and the count climbs from 1 to 6.
    int expected = 0;
    for (Play play : effects) {
        (mc.*play)();
        EXPECT_EQ(mc.soundPlayer->PlayingCount(), ++expected) << "one-shots mix over each other";
    }
    mc.SetSoundActive(false);
    // Zero afterwards proves two things: the six sounds already playing were stopped, and these
    // six requests added none.
    for (Play play : effects) (mc.*play)();
    EXPECT_EQ(mc.soundPlayer->PlayingCount(), 0);

    // A sound the folder did not provide is skipped.
    mc.SetSoundActive(true);
    mc.soundGrab = nullptr;
    // Sounds are on again here, so the zero below is due to the null clip and not to the switch.
    mc.PlaySoundGrab();
    EXPECT_EQ(mc.soundPlayer->PlayingCount(), 0);
}

TEST_F(MusicControllerTest, EachSceneStartPicksAMainLoopFromTheList) {
    // A stored choice makes music play at the first scene start, whatever the start-up rule would
    // decide.
    store.Store().SetInt("MusicPlayer", 1);
    // The fixed seed makes the picks repeatable, so whether 30 loads reach every loop does not
    // vary from run to run.
    Random::InitState(7);
    MusicController& mc = Start();
    const std::vector<AudioClipPtr> list = mc.musicMainList;
    ASSERT_EQ(list.size(), static_cast<size_t>(SoundFolder::MainMusicCount));
    ASSERT_TRUE(mc.useMusicMainList);

    // Holds clip addresses, so repeated picks collapse into one entry. Since each pick is also
    // checked to be in the list, equal sizes mean that no loop was left out.
    std::set<const AudioClip*> chosen;
    for (int load = 0; load < 30; ++load) {
        Load("PuzzleScene");
        // An ASSERT, because the checks below read through mc, which is only meaningful while it
        // is still the instance.
        ASSERT_EQ(MusicController::Instance(), &mc);
        EXPECT_NE(std::find(list.begin(), list.end(), mc.currentMainMusic), list.end());
        EXPECT_EQ(mc.musicPlayer->Clip(), mc.currentMainMusic);
        EXPECT_TRUE(mc.musicPlayer->IsPlaying());
        EXPECT_TRUE(mc.musicPlayer->IsLooping());
        chosen.insert(mc.currentMainMusic.get());
    }
    EXPECT_EQ(chosen.size(), list.size()) << "every loop of the list gets its turn";

    // The flag is consulted at each scene start, so the change shows only after the next load.
    mc.useMusicMainList = false;
    Load("PuzzleScene");
    EXPECT_EQ(mc.currentMainMusic, mc.musicMain);
    EXPECT_EQ(mc.musicPlayer->Clip(), mc.musicMain);
}

TEST_F(MusicControllerTest, WinAndLoseMusicReplaceTheMainLoopUntilItIsPlayedAgain) {
    store.Store().SetInt("MusicPlayer", 1);
    MusicController& mc = Start();
    struct Case {
        const char* name;
        void (MusicController::*play)();
        // A pointer to the member rather than a clip, so the table can name it without a
        // controller and the value is read when it is checked.
        AudioClipPtr MusicController::*clip;
    };
    const Case cases[] = {{"win", &MusicController::PlayWinMusic, &MusicController::musicWin},
                          {"lose", &MusicController::PlayLoseMusic, &MusicController::musicLose}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (mc.*c.play)();
        EXPECT_EQ(mc.musicPlayer->Clip(), mc.*c.clip);
        EXPECT_TRUE(mc.musicPlayer->IsPlaying());
        EXPECT_FALSE(mc.musicPlayer->IsLooping()) << "played once";
        // The same call is made again after PlayMainMusic, where the flag must stay true. Either
        // check alone would also pass if PlayMusic always set the flag to one fixed value.
        mc.PlayMusic(mc.*c.clip);
        EXPECT_FALSE(mc.musicPlayer->IsLooping()) << "the one-clip form keeps the loop flag";

        // Restarting the puzzle plays the main loop again.
        mc.PlayMainMusic();
        EXPECT_EQ(mc.musicPlayer->Clip(), mc.currentMainMusic);
        EXPECT_TRUE(mc.musicPlayer->IsLooping());
        mc.PlayMusic(mc.currentMainMusic);
        EXPECT_TRUE(mc.musicPlayer->IsLooping());

        // Leaving the scene after the win brings the main loop back in the next one.
        (mc.*c.play)();
        Load("PuzzleScene");
        // currentMainMusic is read afresh after the load, because the new scene may have picked a
        // different loop from the one before the win.
        EXPECT_EQ(mc.musicPlayer->Clip(), mc.currentMainMusic);
        EXPECT_TRUE(mc.musicPlayer->IsLooping());
        EXPECT_TRUE(mc.musicPlayer->IsPlaying());
    }

    // With music off the win music is dropped; switching on later starts the main loop.
    mc.SetMusicActive(false);
    mc.PlayWinMusic();
    EXPECT_FALSE(mc.musicPlayer->IsPlaying());
    mc.SetMusicActive(true);
    EXPECT_EQ(mc.musicPlayer->Clip(), mc.currentMainMusic);
    EXPECT_TRUE(mc.musicPlayer->IsLooping());
}

TEST_F(MusicControllerTest, MainLoopFadesInOverRealTimeAtEverySceneStart) {
    store.Store().SetInt("MusicPlayer", 1);
    fade = 2.0f;  // 120 frames of 1/60 s
    MusicController& mc = Start();
    ASSERT_TRUE(mc.IsFadingIn());
    // Load has run two frames, and 2 of 120 steps towards 0.6 give about 0.01.
    EXPECT_LT(mc.musicPlayer->Volume(), 0.02f);

    Time::SetTimeScale(0.0f);  // a paused game still fades the music in
    // With the two frames from Load this makes 61 of 120, so the volume is about 0.305. One frame
    // adds 0.005, which leaves the tolerance a few frames wide.
    engine.Step(59);
    EXPECT_NEAR(mc.musicPlayer->Volume(), 0.3f, 0.02f);
    // 131 frames in total, past the 120 the fade takes, so the volume must have stopped at its
    // target.
    engine.Step(70);
    EXPECT_FALSE(mc.IsFadingIn());
    EXPECT_FLOAT_EQ(mc.musicPlayer->Volume(), 0.6f);
    EXPECT_EQ(mc.musicPlayer->DeviceVolume(), 77);

    Load("PuzzleScene");
    EXPECT_TRUE(mc.IsFadingIn());
    // The fade begins again from near zero although the previous scene had reached 0.6.
    EXPECT_LT(mc.musicPlayer->Volume(), 0.02f);

    // Switching off in the middle of a fade leaves the full volume for the next switch-on.
    engine.Step(30);
    // About 32 of 120 frames have passed, so the volume is near 0.16. No frame runs between the
    // two calls, so the 0.6 below cannot come from the fade moving on.
    mc.SetMusicActive(false);
    mc.SetMusicActive(true);
    EXPECT_FALSE(mc.IsFadingIn());
    EXPECT_FLOAT_EQ(mc.musicPlayer->Volume(), 0.6f);
}

TEST_F(MusicControllerTest, SurvivesSceneLoadsAndReadsTheSwitchesAgainInEachScene) {
    store.Store().SetInt("MusicPlayer", 1);
    MusicController& mc = Start();
    // Raw addresses are kept to show that the same players are still in use after the load, not
    // equal replacements.
    MusicChannel* music = mc.musicPlayer.get();
    EffectsChannel* effects = mc.soundPlayer.get();

    // Another scene changed the stored switches (as the pause panel of a scene would).
    store.Store().SetInt("MusicPlayer", 0);
    store.Store().SetInt("SoundPlayer", 0);
    Load("PuzzleScene");
    ASSERT_EQ(MusicController::Instance(), &mc);
    EXPECT_EQ(mc.musicPlayer.get(), music);
    EXPECT_EQ(mc.soundPlayer.get(), effects);
    EXPECT_EQ(FindGameObjectWithTag("MusicController"), &mc.GetGameObject());
    EXPECT_FALSE(music->IsEnabled());
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_FALSE(effects->IsEnabled());

    // A scene that brings its own controller keeps the first one.
    Log::StartCapture();
    Load("MainScene");
    const std::string log = Log::StopCapture();
    EXPECT_NE(log.find("MusicController. An instance of this singleton already exists."), std::string::npos) << log;
    EXPECT_EQ(MusicController::Instance(), &mc);
    int controllers = 0;
    // Zero means that the duplicate was removed from the new scene and that the surviving
    // controller is not listed among that scene's objects.
    SceneManager::Get().ActiveScene().ForEachObject([&](GameObject& o) {
        if (o.GetComponent<MusicController>() != nullptr) ++controllers;
    });
    EXPECT_EQ(controllers, 0);
}

TEST_F(MusicControllerTest, WithoutSoundFilesTheControllerStaysSilentAndKeepsTheStartUpRule) {
    const std::string missing = (sounds.Path() / "missing").string();
    SceneManager::Get().RegisterScene("Silent", [&](Scene& s) {
        auto& mc = s.CreateGameObject("MusicController").AddComponent<MusicController>();
        // The folder is loaded while the scene is being built, so the capture has to start and
        // stop inside the builder.
        Log::StartCapture();
        EXPECT_FALSE(SoundFolder::LoadInto(missing, mc));
        EXPECT_NE(Log::StopCapture().find("No sounds found in " + missing), std::string::npos);
    });
    Load("Silent");
    MusicController& mc = *MusicController::Instance();
    EXPECT_FALSE(mc.useMusicMainList);
    EXPECT_EQ(mc.musicPlayer, nullptr);
    EXPECT_EQ(mc.soundPlayer, nullptr);

    // Without players the switches are left as stored and every play is a no-op.
    mc.SetMusicActive(true);
    mc.SetSoundActive(false);
    mc.PlayWinMusic();
    mc.PlaySoundGrab();
    // HasKey is used instead of a default value because the keys must not exist at all: neither
    // the scene start nor the two calls above may write them.
    EXPECT_FALSE(store.Store().HasKey("MusicPlayer"));
    EXPECT_FALSE(store.Store().HasKey("SoundPlayer"));
    EXPECT_FALSE(UserDataStorage::IsStartEnableMusicInMenuActivated())
        << "the once-only music-on rule waits for a scene that has music";
}

}  // namespace
}  // namespace jigsaw
