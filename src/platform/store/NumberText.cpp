/*
 * Converts numbers to and from text with to_chars and from_chars, which ignore the locale, so the
 * decimal separator is a point everywhere. Parsing trims blanks, skips one plus sign and must use
 * up the whole text. Not-a-number and the infinities have fixed spellings that the formatters
 * write and the parsers accept.
 */
#include "platform/store/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace jigsaw {

namespace {

std::string_view Trim(std::string_view t) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!t.empty() && blank(t.front())) t.remove_prefix(1);
    while (!t.empty() && blank(t.back())) t.remove_suffix(1);
    return t;
}

// from_chars rejects a leading "+", which people do write.
std::string_view SkipPlus(std::string_view t) {
    // "+5" becomes "5", while "+-5" keeps its plus and is rejected, as is a lone "+".
    if (t.size() > 1 && t.front() == '+' && t[1] != '-') t.remove_prefix(1);
    return t;
}

// Writes out only on success. "12abc" fails because parsing stops early, and a number too large
// for T fails through ec: "3000000000" does not fit 32 bits.
template <class T>
bool ParseWhole(std::string_view text, T& out) {
    const std::string_view t = SkipPlus(Trim(text));
    if (t.empty()) return false;
    T value{};
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (ec != std::errc() || end != t.data() + t.size()) return false;
    out = value;
    return true;
}

}  // namespace

std::string NumberText::FormatInt(std::int64_t value) {
    // Enough for the longest value, 19 digits and a minus sign; to_chars adds no terminator, so
    // the string is built from the end pointer.
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

std::string NumberText::FormatFloat(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buf[32];
    // Seven significant digits hide the binary rounding of a float, so 0.1f gives "0.1". Large
    // values turn to exponents: 16777216 gives "1.677722e+07", which does not read back exactly.
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 7);
    return std::string(buf, r.ptr);
}

std::string NumberText::FormatDouble(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buf[32];
    // Without a precision to_chars writes the shortest text that reads back as the same double.
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

bool NumberText::TryParseInt(std::string_view text, std::int64_t& out) { return ParseWhole(text, out); }

bool NumberText::TryParseInt32(std::string_view text, std::int32_t& out) { return ParseWhole(text, out); }

bool NumberText::TryParseFloat(std::string_view text, float& out) {
    const std::string_view t = Trim(text);
    // The comma operator sets out and then returns true.
    if (t == "NaN") return out = std::numeric_limits<float>::quiet_NaN(), true;
    if (t == "Infinity") return out = std::numeric_limits<float>::infinity(), true;
    if (t == "-Infinity") return out = -std::numeric_limits<float>::infinity(), true;
    return ParseWhole(t, out);
}

bool NumberText::TryParseDouble(std::string_view text, double& out) {
    const std::string_view t = Trim(text);
    if (t == "NaN") return out = std::numeric_limits<double>::quiet_NaN(), true;
    if (t == "Infinity") return out = std::numeric_limits<double>::infinity(), true;
    if (t == "-Infinity") return out = -std::numeric_limits<double>::infinity(), true;
    return ParseWhole(t, out);
}

}  // namespace jigsaw
