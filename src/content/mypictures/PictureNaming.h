// How a player's own picture is named: the title is the file's name as the player wrote it (any
// script, trimmed), the id a plain file name made from it that keeps every letter and replaces only
// what a path, a preference key or a log line cannot hold.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace jigsaw {

class PictureNaming {
public:
    static constexpr std::string_view IdPrefix = "my_";  // apart from every catalogue id
    static constexpr std::size_t MaxStemBytes = 96;

    // The file name without folder and extension, trimmed of white space at both ends; bytes that
    // are not UTF-8 become U+FFFD. "picture" when nothing is left.
    static std::string Title(std::string_view path);
    // The title as a file name: separators ("/", "\\", ":"), reserved ("*?\"<>|"), control
    // characters and white space become "_" (runs of them one "_"), leading dots go, the length is
    // capped on a character boundary; letters of every script stay.
    static std::string IdStem(std::string_view title);
    // IdPrefix + stem + ".jpg", numbered ("_2", "_3", ...) until isTaken says no.
    static std::string UniqueId(std::string_view stem, const std::function<bool(std::string_view)>& isTaken);
};

}  // namespace jigsaw
