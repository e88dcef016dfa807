/*
 * Stores the switch and the volume and passes changes on to the derived channel's hooks.
 */
#include "platform/audio/AudioChannel.h"

#include <SDL_mixer.h>

#include <cmath>

#include "platform/core/Mathf.h"

namespace jigsaw {

void AudioChannel::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (!enabled) OnDisabled();
}

void AudioChannel::SetVolume(float volume) {
    // NaN fails both comparisons in Clamp and would pass through, so it becomes silence here.
    _volume = std::isnan(volume) ? 0.0f : Mathf::Clamp(volume, 0.0f, 1.0f);
    OnVolumeChanged();
}

int AudioChannel::MixerVolume(float scale) const {
    return static_cast<int>(std::lround(Mathf::Clamp(_volume * scale, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace jigsaw
