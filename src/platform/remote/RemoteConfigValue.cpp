/*
 * Reads a configuration text as a boolean or an integer. The Try functions report whether the text
 * was understood; BooleanValue and LongValue turn a failure into false or 0, so their callers
 * cannot tell bad text from a real false or 0.
 */
#include "platform/remote/RemoteConfigValue.h"

#include <algorithm>
#include <cctype>

#include "platform/store/NumberText.h"

namespace jigsaw {

bool RemoteConfigValue::TryParseBoolean(std::string_view text, bool& out) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    static const char* const truths[] = {"1", "true", "t", "yes", "y", "on"};
    static const char* const falsehoods[] = {"0", "false", "f", "no", "n", "off", ""};
    for (const char* t : truths)
        if (lower == t) return out = true, true;
    for (const char* f : falsehoods)
        if (lower == f) return out = false, true;
    // Here out keeps the caller's value, as for "maybe" or " on", whose space is not trimmed.
    return false;
}

bool RemoteConfigValue::TryParseLong(std::string_view text, std::int64_t& out) {
    return NumberText::TryParseInt(text, out);
}

bool RemoteConfigValue::BooleanValue() const {
    bool value = false;
    return TryParseBoolean(text, value) && value;
}

std::int64_t RemoteConfigValue::LongValue() const {
    std::int64_t value = 0;
    return TryParseLong(text, value) ? value : 0;
}

}  // namespace jigsaw
