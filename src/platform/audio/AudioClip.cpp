#include "platform/audio/AudioClip.h"

#include <SDL_mixer.h>

#include <filesystem>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Log.h"

namespace jigsaw {

namespace {

// Decoded chunks are in the device's format.
float ChunkLength(const Mix_Chunk& chunk) {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || frequency <= 0 || channels <= 0) return 0.0f;
    const int bytesPerFrame = (SDL_AUDIO_BITSIZE(format) / 8) * channels;
    return static_cast<float>(chunk.alen) / static_cast<float>(bytesPerFrame * frequency);
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        Log::Error("audio: no sound file {}", path);
        return nullptr;
    }
    if (!AudioDevice::IsOpen()) return std::shared_ptr<AudioClip>(new AudioClip(path, nullptr, 0.0f));
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) {
        Log::Error("audio: cannot open {} ({})", path, SDL_GetError());
        return nullptr;
    }
    // The file is closed here, not by the mixer: SDL_mixer 2.6 leaks it when the header is bad.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(file, 0);
    SDL_RWclose(file);
    if (!chunk) {
        Log::Error("audio: cannot decode {} ({})", path, Mix_GetError());
        return nullptr;
    }
    return std::shared_ptr<AudioClip>(new AudioClip(path, chunk, ChunkLength(*chunk)));
}

AudioClip::~AudioClip() {
    if (!_chunk) return;
    if (AudioDevice::IsOpen()) {
        // A channel must not keep mixing freed samples.
        for (int ch = 0; ch < AudioDevice::ChannelCount; ++ch)
            if (Mix_GetChunk(ch) == _chunk) Mix_HaltChannel(ch);
    }
    Mix_FreeChunk(_chunk);
}

}  // namespace jigsaw
