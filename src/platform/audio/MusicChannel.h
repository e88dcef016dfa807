// A music channel: one clip at a time, looped or once, with an optional fade-in. Each object holds
// one reserved mixer channel for its life.
#pragma once

#include "platform/audio/AudioChannel.h"
#include "platform/audio/AudioClip.h"

namespace jigsaw {

class MusicChannel : public AudioChannel {
public:
    MusicChannel();
    ~MusicChannel() override;
    MusicChannel(const MusicChannel&) = delete;
    MusicChannel& operator=(const MusicChannel&) = delete;

    // Starts clip from its beginning, replacing what plays. Dropped while disabled.
    void Play(AudioClipPtr clip, bool loop, float fadeInSeconds = 0.0f);
    // Plays the current clip again with the current loop flag.
    void Play(float fadeInSeconds = 0.0f) { Play(_clip, _loop, fadeInSeconds); }
    void Stop(float fadeOutSeconds = 0.0f);
    // The loop flag of the next Play (the mixer cannot change a running loop).
    void SetLoop(bool loop) { _loop = loop; }
    bool IsLooping() const { return _loop; }
    void SetClip(AudioClipPtr clip) { _clip = std::move(clip); }
    const AudioClipPtr& Clip() const { return _clip; }
    // Sound is coming out; false without an audio device.
    bool IsPlaying() const;
    // The volume the mixer holds for this channel (0..128), -1 without a device; for checks.
    int DeviceVolume() const;

private:
    void OnDisabled() override { Stop(); }
    void OnVolumeChanged() override;

    int _channel;
    AudioClipPtr _clip;
    bool _loop = true;
};

}  // namespace jigsaw
