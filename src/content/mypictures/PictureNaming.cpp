/*
 * Derives a display title from a path, a file-name stem from the title, and a free id from the
 * stem; the three steps are meant to run in that order. Text is walked one UTF-8 sequence at a
 * time, so a multi-byte character is kept or replaced whole. Title and IdStem both fall back to
 * "picture", so an id has a stem even when the name holds nothing usable.
 */
#include "content/mypictures/PictureNaming.h"

#include <fmt/format.h>

namespace jigsaw {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// The length of the UTF-8 sequence at text[at], or 0 when it is not a well-formed one.
std::size_t SequenceLength(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    if (lead < 0x80) return 1;
    // C0 and C1 are left out because they could only start overlong forms of ASCII characters.
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4) length = 4;
    else return 0;
    if (at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return 0;
    // Overlong three- and four-byte forms, surrogates and code points past U+10FFFF.
    const auto second = static_cast<unsigned char>(text[at + 1]);
    // The second byte settles these cases: E0 80 80 would be an overlong zero, ED A0 80 is the
    // surrogate U+D800, and F4 90 80 80 would be U+110000.
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) || (lead == 0xF0 && second < 0x90) ||
        (lead == 0xF4 && second > 0x8F))
        return 0;
    return length;
}

bool IsAsciiSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// White space a file name may carry at its ends: ASCII, no-break (U+00A0) and ideographic (U+3000).
std::size_t SpaceLength(std::string_view text, std::size_t at) {
    if (IsAsciiSpace(text[at])) return 1;
    // substr stops at the end of the text, so a sequence cut short there fails to match and is not
    // read past.
    if (text.substr(at, 2) == "\xC2\xA0") return 2;
    if (text.substr(at, 3) == "\xE3\x80\x80") return 3;
    return 0;
}

std::string_view FileStem(std::string_view path) {
    if (const auto slash = path.find_last_of("/\\"); slash != std::string_view::npos) path.remove_prefix(slash + 1);
    // The last dot ends the stem unless it is the first character: "a.b.jpg" gives "a.b", while
    // ".jpg" stays whole.
    if (const auto dot = path.rfind('.'); dot != std::string_view::npos && dot > 0) path = path.substr(0, dot);
    return path;
}

bool IsReplaced(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f || IsAsciiSpace(c)) return true;
    return std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos;
}

}  // namespace

std::string PictureNaming::Title(std::string_view path) {
    const std::string_view stem = FileStem(path);
    std::string valid;
    valid.reserve(stem.size());
    for (std::size_t at = 0; at < stem.size();) {
        const std::size_t length = SequenceLength(stem, at);
        if (length == 0) {
            valid.append(kReplacement);
            // One byte is skipped, not a guessed length, so valid text right after a bad byte is
            // still read.
            ++at;
            continue;
        }
        const auto u = static_cast<unsigned char>(stem[at]);
        // Control characters become spaces before the trimming, so they vanish at the ends; tabs
        // and line breaks inside the title stay as they are.
        if (length == 1 && (u < 0x20 || u == 0x7f) && !IsAsciiSpace(stem[at])) valid.push_back(' ');
        else valid.append(stem.substr(at, length));
        at += length;
    }
    // Trim both ends, one character at a time.
    std::size_t begin = 0;
    while (begin < valid.size()) {
        const std::size_t space = SpaceLength(valid, begin);
        if (space == 0) break;
        begin += space;
    }
    std::size_t end = valid.size();
    for (bool trimmed = true; trimmed && end > begin;) {
        trimmed = false;
        // Going backwards, the start of the last character is unknown, so each possible length is
        // tried. The match must fill all n bytes, or the space in " ab" would take the two letters
        // with it.
        for (const std::size_t n : {std::size_t{3}, std::size_t{2}, std::size_t{1}}) {
            if (end - begin >= n && SpaceLength(valid, end - n) == n) {
                end -= n;
                trimmed = true;
                break;
            }
        }
    }
    std::string title = valid.substr(begin, end - begin);
    return title.empty() ? std::string("picture") : title;
}

std::string PictureNaming::IdStem(std::string_view title) {
    std::string stem;
    stem.reserve(title.size());
    for (std::size_t at = 0; at < title.size();) {
        std::size_t length = SequenceLength(title, at);
        std::string_view piece = length == 0 ? std::string_view("_") : title.substr(at, length);
        if (length == 1 && IsReplaced(title[at])) piece = "_";
        else if (length > 1 && SpaceLength(title, at) == length) piece = "_";
        at += length == 0 ? 1 : length;
        // Runs collapse here, whether the "_" was in the title or stands for something else: "My
        // cat: 1/2" becomes "My_cat_1_2".
        if (piece == "_" && !stem.empty() && stem.back() == '_') continue;
        if (piece == "." && (stem.empty() || stem.back() == '.')) continue;
        // The cap is in bytes and stops before a character that would not fit, so 96 bytes hold 32
        // characters of three bytes.
        if (stem.size() + piece.size() > MaxStemBytes) break;
        stem.append(piece);
    }
    while (!stem.empty() && (stem.back() == '_' || stem.back() == '.')) stem.pop_back();
    while (!stem.empty() && stem.front() == '_') stem.erase(stem.begin());
    return stem.empty() ? std::string("picture") : stem;
}

std::string PictureNaming::UniqueId(std::string_view stem, const std::function<bool(std::string_view)>& isTaken) {
    std::string id = fmt::format("{}{}.jpg", IdPrefix, stem);
    // Numbering starts at 2, so a second "cat" becomes "my_cat_2.jpg". With an empty isTaken the
    // plain id is returned unchecked.
    for (int n = 2; isTaken && isTaken(id); ++n) id = fmt::format("{}{}_{}.jpg", IdPrefix, stem, n);
    return id;
}

}  // namespace jigsaw
