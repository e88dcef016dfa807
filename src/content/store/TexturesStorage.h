// The unlock mark of a picture, category or collection. Once unlocked, always unlocked.
#pragma once

#include <string>
#include <string_view>

namespace jigsaw {

class TexturesStorage {
public:
    bool IsTextureUnlocked(std::string_view id) const;
    void UnlockTexture(std::string_view id) const;
    static std::string GetTextureUnlockStorageKey(std::string_view id);
};

}  // namespace jigsaw
