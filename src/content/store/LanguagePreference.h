// The language the player chose in the settings ("AppLanguage", a language tag such as "de"; absent
// until a choice is made), and which language a launch starts in.
#pragma once

#include <string>
#include <string_view>

namespace jigsaw {

class LanguagePreference {
public:
    static constexpr std::string_view APP_LANGUAGE = "AppLanguage";

    // "" when the player never chose.
    static std::string Stored();
    static void Store(std::string_view language);

    // The language given for this run (--lang) wins, then the stored choice, then the device's.
    static std::string StartLanguage(std::string_view commandLine, std::string_view device);
};

}  // namespace jigsaw
