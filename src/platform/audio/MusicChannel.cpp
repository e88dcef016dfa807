/*
 * Plays one clip at a time on a mixer channel that is acquired at construction and released at
 * destruction. Play stores the clip and loop flag before it checks whether sound is possible, so
 * that state is kept in silent runs too. Without a channel (-1) or an open device the mixer calls
 * are skipped.
 */
#include "platform/audio/MusicChannel.h"

#include <SDL_mixer.h>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Log.h"

namespace jigsaw {

MusicChannel::MusicChannel() : _channel(AudioDevice::AcquireMusicChannel()) {}

MusicChannel::~MusicChannel() {
    // Must come before the release: a freed channel can go to another object, whose music would
    // then be cut.
    Stop();
    AudioDevice::ReleaseMusicChannel(_channel);
}

void MusicChannel::Play(AudioClipPtr clip, bool loop, float fadeInSeconds) {
    _clip = std::move(clip);
    _loop = loop;
    if (!IsEnabled() || !_clip || !_clip->HasSamples() || _channel < 0 || !AudioDevice::IsOpen()) return;
    Mix_Volume(_channel, MixerVolume());
    // The mixer counts repeats, not plays: -1 repeats without end, 0 plays once.
    const int loops = loop ? -1 : 0;
    // Cut to whole milliseconds, so a fade under 0.001 s starts at full volume.
    const int fadeMs = static_cast<int>(fadeInSeconds * 1000.0f);
    const int started = fadeMs > 0 ? Mix_FadeInChannel(_channel, _clip->Chunk(), loops, fadeMs)
                                   : Mix_PlayChannel(_channel, _clip->Chunk(), loops);
    if (started < 0) Log::Warning("audio: cannot play {} ({})", _clip->Name(), Mix_GetError());
}

void MusicChannel::Stop(float fadeOutSeconds) {
    if (_channel < 0 || !AudioDevice::IsOpen()) return;
    const int fadeMs = static_cast<int>(fadeOutSeconds * 1000.0f);
    if (fadeMs > 0) Mix_FadeOutChannel(_channel, fadeMs);
    else Mix_HaltChannel(_channel);
}

bool MusicChannel::IsPlaying() const {
    return _channel >= 0 && AudioDevice::IsOpen() && Mix_Playing(_channel) != 0;
}

int MusicChannel::DeviceVolume() const {
    if (_channel < 0 || !AudioDevice::IsOpen()) return -1;
    // A volume of -1 reads the current value without changing it.
    return Mix_Volume(_channel, -1);
}

void MusicChannel::OnVolumeChanged() {
    if (_channel >= 0 && AudioDevice::IsOpen()) Mix_Volume(_channel, MixerVolume());
}

}  // namespace jigsaw
