// One remote configuration value: kept as text, read as text, bool or 64-bit integer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace jigsaw {

enum class RemoteValueSource { Static, Default, Remote };

struct RemoteConfigValue {
    std::string text;
    RemoteValueSource source = RemoteValueSource::Static;

    const std::string& StringValue() const { return text; }
    // "1", "true", "t", "yes", "y", "on" are true; "0", "false", "f", "no", "n", "off" and "" are
    // false, in any letter case; anything else is unreadable and reads false.
    bool BooleanValue() const;
    // Decimal, optional sign, blanks around allowed; unreadable text reads 0.
    std::int64_t LongValue() const;

    static bool TryParseBoolean(std::string_view text, bool& out);
    static bool TryParseLong(std::string_view text, std::int64_t& out);
};

}  // namespace jigsaw
