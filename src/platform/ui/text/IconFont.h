// Material Design icon names to codepoints, read once from the icon font package's list of names.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace jigsaw {

class IconFont {
public:
    // The codepoint of an icon ("pause", "lightbulb"); nothing for an unknown name.
    static std::optional<char32_t> Codepoint(std::string_view name);
    // UTF-8 of the icon's codepoint; empty and an error logged for an unknown name.
    static std::string Glyph(std::string_view name);
    static int KnownIconCount();
};

}  // namespace jigsaw
