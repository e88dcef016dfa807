// The effects channel: one-shot sounds mixed over each other and over the music.
#pragma once

#include "platform/audio/AudioChannel.h"
#include "platform/audio/AudioClip.h"

namespace jigsaw {

class EffectsChannel : public AudioChannel {
public:
    EffectsChannel() = default;
    ~EffectsChannel() override { StopAll(); }
    EffectsChannel(const EffectsChannel&) = delete;
    EffectsChannel& operator=(const EffectsChannel&) = delete;

    // Plays clip once at Volume() * volumeScale. Dropped (not queued) while disabled; when every
    // mixer channel is busy the oldest sound is cut.
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);
    void StopAll();
    // Sounds of this channel still playing; 0 without an audio device.
    int PlayingCount() const;

private:
    void OnDisabled() override { StopAll(); }
    void OnVolumeChanged() override;
};

}  // namespace jigsaw
