/*
 * Plays each sound on an effects channel claimed from AudioDevice, so one object can have several
 * sounding at once. The object keeps no list of them: stopping, counting and volume changes walk
 * the effects range and act only where AudioDevice still names this object as owner.
 */
#include "platform/audio/EffectsChannel.h"

#include <SDL_mixer.h>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Log.h"

namespace jigsaw {

void EffectsChannel::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
    if (!IsEnabled() || !clip || !clip->HasSamples()) return;
    const int channel = AudioDevice::ClaimEffectChannel(this);
    if (channel < 0) return;
    // A mixer channel keeps the volume of its previous sound, so it is set before every play.
    Mix_Volume(channel, MixerVolume(volumeScale));
    if (Mix_PlayChannel(channel, clip->Chunk(), 0) < 0)
        Log::Warning("audio: cannot play {} ({})", clip->Name(), Mix_GetError());
}

void EffectsChannel::StopAll() {
    for (int ch = AudioDevice::MusicChannelCount; ch < AudioDevice::ChannelCount; ++ch)
        if (AudioDevice::IsOwnedBy(ch, this)) Mix_HaltChannel(ch);
}

int EffectsChannel::PlayingCount() const {
    int count = 0;
    // Ownership outlasts the sound, so Mix_Playing must be asked as well.
    for (int ch = AudioDevice::MusicChannelCount; ch < AudioDevice::ChannelCount; ++ch)
        if (AudioDevice::IsOwnedBy(ch, this) && Mix_Playing(ch) != 0) ++count;
    return count;
}

void EffectsChannel::OnVolumeChanged() {
    // Sounds already playing follow the new volume (at full scale).
    for (int ch = AudioDevice::MusicChannelCount; ch < AudioDevice::ChannelCount; ++ch)
        if (AudioDevice::IsOwnedBy(ch, this) && Mix_Playing(ch) != 0) Mix_Volume(ch, MixerVolume());
}

}  // namespace jigsaw
