/*
 * Turns icon names into codepoints through a table parsed from the first listed file that yields
 * an entry. The table is loaded at the first lookup and stays fixed for the run, even if it came
 * out empty.
 */
#include "platform/ui/text/IconFont.h"

#include <fstream>
#include <regex>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/ui/text/Utf8.h"

namespace jigsaw {

namespace {

constexpr const char* CodepointFiles[] = {
    "/usr/share/fonts-material-design-icons-iconfont/scss/_variables.scss",
    "/usr/share/fonts/truetype/material-design-icons-iconfont/codepoints",
};

std::unordered_map<std::string, char32_t> Load() {
    std::unordered_map<std::string, char32_t> names;
    // Lines look like:   "pause": e034,   (scss)   or   pause e034   (codepoints)
    const std::regex scss(R"re(^\s*"([a-z0-9_]+)"\s*:\s*([0-9a-fA-F]+)\s*,?\s*$)re");
    const std::regex plain(R"re(^([a-z0-9_]+)\s+([0-9a-fA-F]+)\s*$)re");
    for (const char* path : CodepointFiles) {
        std::ifstream in(path);
        if (!in) continue;
        std::string line;
        std::smatch m;
        while (std::getline(in, line)) {
            if (std::regex_match(line, m, scss) || std::regex_match(line, m, plain)) {
                // The digits are read as hexadecimal, so "e034" becomes 0xE034 (57396). emplace
                // keeps the first codepoint if a name is repeated.
                names.emplace(m[1].str(), static_cast<char32_t>(std::stoul(m[2].str(), nullptr, 16)));
            }
        }
        // A file that opens but has no matching line does not end the search; the next path is
        // tried.
        if (!names.empty()) return names;
    }
    Log::Error("Material icon names not found (package fonts-material-design-icons-iconfont)");
    return names;
}

const std::unordered_map<std::string, char32_t>& Names() {
    static const std::unordered_map<std::string, char32_t> names = Load();
    return names;
}

}  // namespace

std::optional<char32_t> IconFont::Codepoint(std::string_view name) {
    auto it = Names().find(std::string(name));
    if (it == Names().end()) return std::nullopt;
    return it->second;
}

// An unknown name gives an empty string, which callers can test for, and each such call logs
// again.
std::string IconFont::Glyph(std::string_view name) {
    const auto cp = Codepoint(name);
    if (!cp) {
        Log::Error("unknown Material icon name \"{}\"", name);
        return {};
    }
    std::string out;
    AppendUtf8(out, *cp);
    return out;
}

int IconFont::KnownIconCount() { return static_cast<int>(Names().size()); }

}  // namespace jigsaw
