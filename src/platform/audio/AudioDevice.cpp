/*
 * Opens and closes the SDL_mixer output and shares its channels between music and effects. All
 * state sits in one file-level record, so every caller sees the same device. Music slots are
 * handed out by a taken flag, whether or not the device is open. Effect channels are claimed for
 * each sound and remember the last claimant's address, which callers compare before they touch a
 * channel; claiming one needs a successful Open first.
 */
#include "platform/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <array>

#include "platform/core/Log.h"

namespace jigsaw {

namespace {

constexpr int kEffectsTag = 1;

struct DeviceState {
    bool open = false;
    bool ownsSubsystem = false;  // SDL's audio subsystem was started here
    int frequency = 0;
    // Open and Close leave these flags alone, so a music slot acquired before Open stays taken.
    std::array<bool, AudioDevice::MusicChannelCount> musicTaken{};
    // Compared by address only, never dereferenced. An entry stays set after its sound ends, so
    // owning a channel does not mean that it is playing.
    std::array<const void*, AudioDevice::ChannelCount> effectOwner{};
};

DeviceState g_device;

void ConfigureChannels() {
    Mix_AllocateChannels(AudioDevice::ChannelCount);
    // Reserving keeps channels 0 to 3 out of the mixer's own choice of a free channel; the effects
    // group spans 4 to 15.
    Mix_ReserveChannels(AudioDevice::MusicChannelCount);
    Mix_GroupChannels(AudioDevice::MusicChannelCount, AudioDevice::ChannelCount - 1, kEffectsTag);
}

}  // namespace

bool AudioDevice::Open() {
    if (g_device.open) return true;
    // When SDL audio is already running, ownsSubsystem stays false and Close leaves the subsystem
    // up.
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warning("audio: no audio device ({}), playing silently", SDL_GetError());
            return false;
        }
        g_device.ownsSubsystem = true;
    }
    const int wanted = MIX_INIT_OGG;
    if ((Mix_Init(wanted) & wanted) != wanted) Log::Warning("audio: OGG decoding unavailable ({})", Mix_GetError());
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning("audio: cannot open the audio device ({}), playing silently", Mix_GetError());
        // Undoes the steps above in reverse order, so a later Open can try again from the start.
        Mix_Quit();
        if (g_device.ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        g_device.ownsSubsystem = false;
        return false;
    }
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&g_device.frequency, &format, &channels);
    ConfigureChannels();
    g_device.effectOwner.fill(nullptr);
    g_device.open = true;
    Log::Info("audio: opened {} ({} Hz, {} channels)", SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?",
              g_device.frequency, channels);
    return true;
}

void AudioDevice::Close() {
    if (!g_device.open) return;
    // -1 halts every channel, music and effects alike.
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    if (g_device.ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_device.ownsSubsystem = false;
    g_device.open = false;
    g_device.frequency = 0;
    g_device.effectOwner.fill(nullptr);
}

bool AudioDevice::IsOpen() { return g_device.open; }

int AudioDevice::Frequency() { return g_device.frequency; }

int AudioDevice::AcquireMusicChannel() {
    for (int i = 0; i < MusicChannelCount; ++i) {
        if (!g_device.musicTaken[static_cast<size_t>(i)]) {
            g_device.musicTaken[static_cast<size_t>(i)] = true;
            return i;
        }
    }
    Log::Warning("audio: more than {} music channels, this one stays silent", MusicChannelCount);
    return -1;
}

void AudioDevice::ReleaseMusicChannel(int channel) {
    if (channel >= 0 && channel < MusicChannelCount) g_device.musicTaken[static_cast<size_t>(channel)] = false;
}

int AudioDevice::ClaimEffectChannel(const void* owner) {
    if (!g_device.open) return -1;
    int channel = Mix_GroupAvailable(kEffectsTag);
    // The oldest channel is only taken when the group has no free one; -1 from both calls means
    // there is nothing to claim.
    if (channel < 0) channel = Mix_GroupOldest(kEffectsTag);  // all busy: cut the oldest sound
    if (channel < 0) return -1;
    // Replaces the previous owner, whose StopAll and volume changes skip this channel from now on.
    g_device.effectOwner[static_cast<size_t>(channel)] = owner;
    return channel;
}

bool AudioDevice::IsOwnedBy(int channel, const void* owner) {
    return g_device.open && channel >= 0 && channel < ChannelCount &&
           g_device.effectOwner[static_cast<size_t>(channel)] == owner;
}

}  // namespace jigsaw
