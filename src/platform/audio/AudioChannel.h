// What the music and effects channels share: an enabled switch and a volume in [0, 1].
#pragma once

namespace jigsaw {

class AudioChannel {
public:
    virtual ~AudioChannel() = default;

    // Disabling stops what the channel plays; requests made while disabled are dropped.
    void SetEnabled(bool enabled);
    bool IsEnabled() const { return _enabled; }
    // Clamped to [0, 1]; applies at once to what is playing.
    void SetVolume(float volume);
    float Volume() const { return _volume; }

protected:
    // The volume as the mixer takes it (0..128).
    int MixerVolume(float scale = 1.0f) const;
    virtual void OnDisabled() = 0;
    virtual void OnVolumeChanged() = 0;

private:
    bool _enabled = true;
    float _volume = 1.0f;
};

}  // namespace jigsaw
