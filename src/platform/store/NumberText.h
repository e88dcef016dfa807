// Numbers written into stored texts: one fixed format ("." as decimal separator, no grouping),
// independent of the machine's locale, so a store written on one machine reads the same on any other.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace jigsaw {

class NumberText {
public:
    static std::string FormatInt(std::int64_t value);
    // General format with at most 7 significant digits ("0.1", "1234567", "1.234568e+08").
    static std::string FormatFloat(float value);
    // Shortest text that reads back as the same double.
    static std::string FormatDouble(double value);

    // Whole text must be the number (surrounding blanks allowed); false and out untouched otherwise.
    static bool TryParseInt(std::string_view text, std::int64_t& out);
    static bool TryParseInt32(std::string_view text, std::int32_t& out);
    static bool TryParseFloat(std::string_view text, float& out);
    static bool TryParseDouble(std::string_view text, double& out);
};

}  // namespace jigsaw
