/*
 * Checks music and effects playback against SDL's dummy audio driver, so no sound hardware is
 * needed. The fixture gives each test a temporary folder with a two-second tone and closes the
 * device afterwards. A test opens the device, loads a clip and hands it to channels; the device is
 * process-wide state, so what one test leaves open would reach the next. One test makes opening
 * fail on purpose and expects clips and channels to keep working as silent objects.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/EffectsChannel.h"
#include "platform/audio/MusicChannel.h"
#include "platform/core/Log.h"

namespace jigsaw {
namespace {

namespace fs = std::filesystem;

// A 16-bit mono PCM WAV of a sine tone, like the content generator writes.
void WriteWav(const fs::path& path, float seconds, int rate = 22050) {
    // Two seconds at 22050 Hz give 44100 frames, so dataBytes is 88200 and the RIFF size field is
    // 88236: the data plus the 36 header bytes that follow that field.
    const auto frames = static_cast<std::uint32_t>(seconds * static_cast<float>(rate));
    std::vector<std::int16_t> samples(frames);
    for (std::uint32_t i = 0; i < frames; ++i)
        samples[i] = static_cast<std::int16_t>(8000.0 * std::sin(2.0 * 3.14159265 * 440.0 * i / rate));
    // Both helpers write the integer in the machine's own byte order, which matches the WAV layout
    // on little-endian hosts.
    auto u32 = [](std::ofstream& o, std::uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::ofstream& o, std::uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    std::ofstream o(path, std::ios::binary);
    const std::uint32_t dataBytes = frames * 2;
    o.write("RIFF", 4); u32(o, 36 + dataBytes); o.write("WAVE", 4);
    // A 16-byte fmt chunk: format 1 (PCM), one channel, the rate, then bytes per second, bytes per
    // frame and bits per sample. The last three must agree with the 2-byte mono samples.
    o.write("fmt ", 4); u32(o, 16); u16(o, 1); u16(o, 1); u32(o, static_cast<std::uint32_t>(rate));
    u32(o, static_cast<std::uint32_t>(rate) * 2); u16(o, 2); u16(o, 16);
    o.write("data", 4); u32(o, dataBytes);
    o.write(reinterpret_cast<const char*>(samples.data()), static_cast<std::streamsize>(dataBytes));
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The final 0 keeps a driver that the environment already names.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // The process id keeps test processes running side by side out of each other's folders.
        dir = fs::temp_directory_path() / ("jigsaw-audio-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        WriteWav(dir / "tone.wav", 2.0f);
    }
    // Runs after the test body's clips and channels are destroyed, so the device closes last.
    void TearDown() override {
        AudioDevice::Close();
        fs::remove_all(dir);
    }
    std::string Path(const char* name) const { return (dir / name).string(); }

    fs::path dir;
};

TEST_F(AudioTest, DummyDevicePlaysAndFollowsTheSwitches) {
    ASSERT_TRUE(AudioDevice::Open());
    const AudioClipPtr tone = AudioClip::Load(Path("tone.wav"));
    ASSERT_TRUE(tone && tone->HasSamples());
    EXPECT_NEAR(tone->Length(), 2.0f, 0.01f);

    MusicChannel music;
    music.Play(tone, true, 1.0f);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_TRUE(music.IsLooping());
    music.SetEnabled(false);
    EXPECT_FALSE(music.IsPlaying());
    music.Play();
    EXPECT_FALSE(music.IsPlaying()) << "a disabled channel drops the request";
    music.SetEnabled(true);
    // The clip given to the first Play is still set, so the call without arguments is enough to
    // start it again.
    music.Play();
    EXPECT_TRUE(music.IsPlaying());
    music.Stop();
    EXPECT_FALSE(music.IsPlaying());

    EffectsChannel effects;
    effects.PlayOneShot(tone);
    effects.PlayOneShot(tone);
    EXPECT_EQ(effects.PlayingCount(), 2);
    effects.SetEnabled(false);
    EXPECT_EQ(effects.PlayingCount(), 0);
    effects.PlayOneShot(tone);
    EXPECT_EQ(effects.PlayingCount(), 0) << "sounds while disabled are dropped, not queued";
}

TEST_F(AudioTest, VolumeIsClampedAndReachesTheMixer) {
    ASSERT_TRUE(AudioDevice::Open());
    struct Case {
        float requested;
        float stored;
        int mixer;
    };
    // The mixer scale ends at 128: 0.6 * 128 = 76.8 must round to 77, not truncate to 76. NaN
    // compares false with both limits, so an ordinary clamp would let it through; it has to become
    // 0.
    const Case cases[] = {
        {-0.5f, 0.0f, 0},
        {0.6f, 0.6f, 77},
        {1.7f, 1.0f, 128},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f, 0},
    };
    MusicChannel music;
    for (const auto& c : cases) {
        music.SetVolume(c.requested);
        EXPECT_FLOAT_EQ(music.Volume(), c.stored) << c.requested;
        EXPECT_EQ(music.DeviceVolume(), c.mixer) << c.requested;
    }
}

TEST_F(AudioTest, EachMusicChannelHasItsOwnMixerChannel) {
    ASSERT_TRUE(AudioDevice::Open());
    const AudioClipPtr tone = AudioClip::Load(Path("tone.wav"));
    std::vector<std::unique_ptr<MusicChannel>> channels;
    for (int i = 0; i < AudioDevice::MusicChannelCount + 1; ++i) {
        channels.push_back(std::make_unique<MusicChannel>());
        // Looping keeps the earlier tones from running out while later channels are still being
        // made.
        channels.back()->Play(tone, true);
    }
    for (int i = 0; i < AudioDevice::MusicChannelCount; ++i) EXPECT_TRUE(channels[static_cast<size_t>(i)]->IsPlaying()) << i;
    EXPECT_FALSE(channels.back()->IsPlaying()) << "past the reserved channels music stays silent";
    channels.erase(channels.begin());  // frees its mixer channel for the next one
    MusicChannel late;
    late.Play(tone, false);
    EXPECT_TRUE(late.IsPlaying());
}

TEST_F(AudioTest, BadFilesAreLoggedAndGiveNoClip) {
    ASSERT_TRUE(AudioDevice::Open());
    // The temporary stream closes at the end of this statement, so the text is on disk before Load
    // reads it.
    std::ofstream(dir / "junk.wav") << "not a sound";
    Log::StartCapture();
    EXPECT_EQ(AudioClip::Load(Path("missing.wav")), nullptr);
    EXPECT_EQ(AudioClip::Load(Path("junk.wav")), nullptr);
    const std::string log = Log::StopCapture();
    EXPECT_NE(log.find("no sound file"), std::string::npos);
    EXPECT_NE(log.find("cannot decode"), std::string::npos);
}

TEST_F(AudioTest, WithoutADeviceEveryCallIsASilentNoOp) {
    const std::string saved = getenv("SDL_AUDIODRIVER") ? getenv("SDL_AUDIODRIVER") : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Log::StartCapture();
    const bool opened = AudioDevice::Open();
    const std::string log = Log::StopCapture();
    // Restored before the assertion, since a failed ASSERT returns at once and would leave the bad
    // driver name set for later tests.
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    ASSERT_FALSE(opened);
    EXPECT_NE(log.find("playing silently"), std::string::npos);

    const AudioClipPtr tone = AudioClip::Load(Path("tone.wav"));
    ASSERT_TRUE(tone);
    // Without a device, Load still returns a clip, only one with no samples; null is kept for bad
    // files.
    EXPECT_FALSE(tone->HasSamples());
    MusicChannel music;
    music.SetVolume(2.0f);
    music.Play(tone, false, 1.0f);
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_FLOAT_EQ(music.Volume(), 1.0f);
    EXPECT_EQ(music.Clip(), tone);
    EXPECT_FALSE(music.IsLooping());
    // -1 means there is no mixer channel to ask, while the stored volume above is still clamped
    // from 2.0 to 1.0.
    EXPECT_EQ(music.DeviceVolume(), -1);
    EffectsChannel effects;
    effects.PlayOneShot(tone);
    EXPECT_EQ(effects.PlayingCount(), 0);

    EXPECT_TRUE(AudioDevice::Open()) << "a working driver opens afterwards";
}

}  // namespace
}  // namespace jigsaw
