// Opens a web page in the system browser through SDL_OpenURL (never a shell). Only plain http and
// https addresses with a host name are opened; anything else is refused with a log line.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace jigsaw {

class WebPage {
public:
    using Opener = std::function<bool(const std::string& url)>;

    // http:// or https:// (any case), a host of letters, digits, dots and hyphens with an optional
    // :port, then an optional path, query or fragment; no spaces, control characters, raw non-ASCII
    // bytes, backslashes or user names ("user@host" hides the real host).
    static bool IsOpenableUrl(std::string_view url);
    // False when refused or when the browser could not be started (both logged).
    static bool Open(const std::string& url);
    // Replaces the system browser (tests, headless runs); an empty opener restores it.
    static void SetOpener(Opener opener);
};

}  // namespace jigsaw
