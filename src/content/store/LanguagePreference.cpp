/*
 * Keeps the chosen language in the main preference store and picks the language a launch starts
 * in.
 */
#include "content/store/LanguagePreference.h"

#include "platform/store/PreferenceStore.h"

namespace jigsaw {

std::string LanguagePreference::Stored() { return PreferenceStore::Main().GetString(APP_LANGUAGE, ""); }

void LanguagePreference::Store(std::string_view language) {
    PreferenceStore::Main().SetString(APP_LANGUAGE, language);
}

// Empty text counts as "not given" at each step, so storing "" hands the decision back to the
// device language.
std::string LanguagePreference::StartLanguage(std::string_view commandLine, std::string_view device) {
    if (!commandLine.empty()) return std::string(commandLine);
    std::string stored = Stored();
    if (!stored.empty()) return stored;
    return std::string(device);
}

}  // namespace jigsaw
