/*
 * Keeps one unlock flag per id, using StoredValue for the encoding.
 */
#include "content/store/TexturesStorage.h"

#include <fmt/format.h>

#include "content/store/StoredValue.h"

namespace jigsaw {

bool TexturesStorage::IsTextureUnlocked(std::string_view id) const {
    return StoredValue::GetBool(GetTextureUnlockStorageKey(id));
}

void TexturesStorage::UnlockTexture(std::string_view id) const {
    StoredValue::SetBool(GetTextureUnlockStorageKey(id), true);
}

std::string TexturesStorage::GetTextureUnlockStorageKey(std::string_view id) {
    // The key holds the id alone, so a picture and a category with equal ids share one mark.
    return fmt::format("TextureStorage_{}_Unlocked", id);
}

}  // namespace jigsaw
