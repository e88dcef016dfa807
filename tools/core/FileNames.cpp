/*
 * Works on names byte by byte, comparing ASCII ranges directly so the result doesn't depend on the
 * locale.
 */
#include "tools/core/FileNames.h"

namespace jigsaw::tools {

std::string FileNames::Sanitise(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (const char raw : name) {
        const auto c = static_cast<unsigned char>(raw);
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '.';
        const char kept = plain ? static_cast<char>(c) : '_';
        // Skips a dot that would start the name or follow another dot: "../a.png" loses both
        // leading dots and becomes "_a.png".
        if (kept == '.' && (out.empty() || out.back() == '.')) continue;
        out.push_back(kept);
    }
    while (!out.empty() && out.back() == '.') out.pop_back();
    if (out.empty()) return "picture";
    return out;
}

std::string FileNames::Stem(std::string_view name) {
    // A dot at position 0 counts as part of the name, so ".png" keeps its whole text as stem and
    // has no extension.
    const auto dot = name.rfind('.');
    return std::string(dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot));
}

std::string FileNames::Extension(std::string_view name) {
    const auto dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return "";
    std::string ext(name.substr(dot));
    for (auto& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return ext;
}

}  // namespace jigsaw::tools
