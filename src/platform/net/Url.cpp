/*
 * Works on URLs as plain text, with no state kept between calls. FilePath ties the other parts
 * together: Scheme decides whether the URL is a file one, the text after "://" is cut into host
 * and path, and Decode turns the path's escapes into bytes. HexValue supplies Decode's digits,
 * with -1 marking a bad one.
 */
#include "platform/net/Url.h"

#include <cctype>

namespace jigsaw {

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string Url::Scheme(std::string_view url) {
    const size_t colon = url.find("://");
    if (colon == std::string_view::npos || colon == 0) return {};
    std::string scheme;
    for (char c : url.substr(0, colon)) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return {};
        scheme.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return scheme;
}

std::string Url::EncodeComponent(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // Unsigned, so that bytes above 127 are legal for isalnum and c >> 4 stays within 0 to 15:
        // byte 0xC3 becomes "%C3".
        const auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out.push_back(ch);
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

bool Url::Decode(std::string_view text, std::string& out) {
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out.push_back(text[i]);
            continue;
        }
        // Both digits must exist: "%4" fails because i + 2 equals its size, 2, while "%41" gives 4
        // * 16 + 1 = 65, 'A'.
        if (i + 2 >= text.size()) return false;
        const int hi = HexValue(text[i + 1]);
        const int lo = HexValue(text[i + 2]);
        if (hi < 0 || lo < 0) return false;
        out.push_back(static_cast<char>(hi * 16 + lo));
        i += 2;
    }
    return true;
}

bool Url::FilePath(std::string_view url, std::string& path, std::string& error) {
    if (Scheme(url) != "file") {
        error = "not a file:// URL";
        return false;
    }
    std::string_view rest = url.substr(url.find("://") + 3);
    const size_t slash = rest.find('/');
    const std::string_view host = rest.substr(0, slash);
    if (!host.empty() && host != "localhost") {
        error = "file:// URL with a remote host is not supported: " + std::string(host);
        return false;
    }
    if (slash == std::string_view::npos) {
        error = "file:// URL without a path";
        return false;
    }
    std::string_view encoded = rest.substr(slash);
    // Cut before decoding, so that an escaped %3F or %23 stays part of the file name.
    encoded = encoded.substr(0, encoded.find_first_of("?#"));
    if (!Decode(encoded, path)) {
        error = "malformed escape in " + std::string(url);
        return false;
    }
    return true;
}

}  // namespace jigsaw
