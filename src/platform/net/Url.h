// Small URL helpers: scheme, percent-encoding of a path component (picture ids are data and are
// encoded before they go into a URL) and the local path of a file:// URL.
#pragma once

#include <string>
#include <string_view>

namespace jigsaw {

class Url {
public:
    // Lower-case scheme ("http", "file"), or "" when the text has none.
    static std::string Scheme(std::string_view url);
    // Percent-encodes everything but unreserved characters (A-Z a-z 0-9 - . _ ~).
    static std::string EncodeComponent(std::string_view text);
    // Decodes %XX; false on a malformed escape.
    static bool Decode(std::string_view text, std::string& out);
    // "file:///a/b%20c" -> "/a/b c"; "file://localhost/a" -> "/a". False (with the reason) for other hosts.
    static bool FilePath(std::string_view url, std::string& path, std::string& error);
};

}  // namespace jigsaw
