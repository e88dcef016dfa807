/*
 * Checks an address strictly and only then hands it to the browser or to the replacement opener.
 * IsOpenableUrl tests the scheme, then every character, then the host and port; Open refuses
 * whatever fails, so a replacement sees only accepted addresses too.
 */
#include "platform/services/WebPage.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "platform/core/Log.h"

namespace jigsaw {

namespace {

WebPage::Opener& CustomOpener() {
    static WebPage::Opener opener;
    return opener;
}

// Only the text is lowered, so the prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char p, char t) { return std::tolower(static_cast<unsigned char>(t)) == p; });
}

// The cast is needed because isalnum is undefined for negative char values.
bool IsHostChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '.' || c == '-';
}

bool IsPlainUrlChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u > 0x20 && u < 0x7f && c != '\\';
}

// A refused address may carry line breaks or escape codes: log it with those shown as "?".
std::string Printable(std::string_view text) {
    // Cut to 200 characters to keep the log line short.
    std::string out(text.substr(0, 200));
    std::replace_if(out.begin(), out.end(), [](char c) { return !IsPlainUrlChar(c) && c != ' '; }, '?');
    return out;
}

}  // namespace

bool WebPage::IsOpenableUrl(std::string_view url) {
    size_t schemeLength = 0;
    if (StartsWithNoCase(url, "https://")) schemeLength = 8;
    else if (StartsWithNoCase(url, "http://")) schemeLength = 7;
    else return false;
    if (!std::all_of(url.begin(), url.end(), IsPlainUrlChar)) return false;

    const std::string_view rest = url.substr(schemeLength);
    // The host and port end at the first "/", "?" or "#", or at the end of the text when there is
    // none.
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    const size_t colon = authority.find(':');
    const std::string_view host = authority.substr(0, colon);
    // This also refuses user names, since "@" is no host character. In "user:pw@host" the host
    // part is "user" and passes, but "pw@host" then fails as a port.
    if (host.empty() || !std::all_of(host.begin(), host.end(), IsHostChar)) return false;
    if (colon == std::string_view::npos) return true;
    const std::string_view port = authority.substr(colon + 1);
    // A colon must be followed by one to five digits: "host:8080" passes and "host:" does not.
    return !port.empty() && port.size() <= 5 &&
           std::all_of(port.begin(), port.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

bool WebPage::Open(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning("web page refused, not a plain http(s) address: \"{}\"", Printable(url));
        return false;
    }
    // An empty opener tests false and falls through to SDL.
    if (const Opener& opener = CustomOpener()) {
        const bool ok = opener(url);
        if (!ok) Log::Warning("web page {} could not be opened", url);
        return ok;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning("web page {} could not be opened: {}", url, SDL_GetError());
        return false;
    }
    Log::Info("web page opened: {}", url);
    return true;
}

void WebPage::SetOpener(Opener opener) { CustomOpener() = std::move(opener); }

}  // namespace jigsaw
