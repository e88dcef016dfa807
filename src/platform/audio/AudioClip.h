// A decoded sound (WAV or OGG), shared by the channels that play it.
#pragma once

#include <memory>
#include <string>

struct Mix_Chunk;

namespace jigsaw {

class AudioClip {
public:
    // nullptr (logged) when the file is missing or cannot be decoded. Without an audio device the
    // file is only checked for existence and a silent clip is returned.
    static std::shared_ptr<AudioClip> Load(const std::string& path);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return _name; }
    bool HasSamples() const { return _chunk != nullptr; }
    // Length in seconds; 0 for a silent clip.
    float Length() const { return _length; }
    Mix_Chunk* Chunk() const { return _chunk; }

private:
    AudioClip(std::string name, Mix_Chunk* chunk, float length)
        : _name(std::move(name)), _chunk(chunk), _length(length) {}

    std::string _name;
    Mix_Chunk* _chunk;
    float _length;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace jigsaw
