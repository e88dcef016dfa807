/*
 * Keeps booleans as integers in the main preference store.
 */
#include "content/store/StoredValue.h"

#include "platform/store/PreferenceStore.h"

namespace jigsaw {

bool StoredValue::GetBool(std::string_view key, bool defaultValue) {
    const PreferenceStore& store = PreferenceStore::Main();
    // Without this check a true default could not apply to an absent key.
    if (!store.HasKey(key)) return defaultValue;
    return store.GetInt(key, 0) == 1;
}

void StoredValue::SetBool(std::string_view key, bool value) { PreferenceStore::Main().SetInt(key, value ? 1 : 0); }

}  // namespace jigsaw
