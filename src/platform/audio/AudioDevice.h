// platform/audio/ owns sound output through SDL2_mixer: the device, decoded clips (WAV, OGG), the
// looping music channels and the one-shot effects channel. When no device can be opened (no sound
// card, a bad SDL_AUDIODRIVER) this is logged once and every audio call becomes a silent no-op; the
// channels still keep their state (enabled, volume, clip) so game logic behaves the same.
#pragma once

namespace jigsaw {

class AudioDevice {
public:
    // Mixer channels 0..MusicChannelCount-1 are reserved, one per MusicChannel object; the rest
    // play effects.
    static constexpr int MusicChannelCount = 4;
    static constexpr int ChannelCount = 16;

    // Opens the default output device (SDL_AUDIODRIVER=dummy gives a silent one). False, logged,
    // when it cannot be opened. Opening twice is harmless.
    static bool Open();
    // Stops every sound and closes the device.
    static void Close();
    static bool IsOpen();
    // Output sample rate, 0 while closed.
    static int Frequency();

    // Reserved music channel bookkeeping; -1 when all are taken.
    static int AcquireMusicChannel();
    static void ReleaseMusicChannel(int channel);

    // Effects channel bookkeeping: a free (or the oldest) effects channel, remembered as owner's.
    static int ClaimEffectChannel(const void* owner);
    static bool IsOwnedBy(int channel, const void* owner);
};

}  // namespace jigsaw
