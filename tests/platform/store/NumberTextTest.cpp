/*
 * Checks number texts in both directions: floats are formatted and parsed back, while integers are
 * parsed from a table of good and bad texts.
 */
#include <gtest/gtest.h>

#include "platform/store/NumberText.h"

namespace jigsaw {
namespace {

TEST(NumberTextTest, FloatsUseAPointAndSevenSignificantDigits) {
    const std::pair<float, const char*> cases[] = {
        {0.1f, "0.1"}, {-2.5f, "-2.5"}, {1234567.0f, "1234567"}, {12345678.0f, "1.234568e+07"},
        {0.2f, "0.2"}, {3.0f, "3"},     {1e-5f, "1e-05"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(NumberText::FormatFloat(value), text);
        float back = 0;
        ASSERT_TRUE(NumberText::TryParseFloat(text, back)) << text;
        // 12345678 is rounded to 12345680 in its text, two float steps away at that size, so the
        // comparison has to allow a few units in the last place.
        EXPECT_FLOAT_EQ(back, value);
    }
}

TEST(NumberTextTest, ParsingNeedsTheWholeText) {
    struct Case {
        const char* text;
        bool ok;
        std::int64_t value;
    };
    const Case cases[] = {
        {"42", true, 42},   {" -7 ", true, -7}, {"+5", true, 5},   {"", false, 0},
        {"4x", false, 0},   {"1.5", false, 0},  {"1,5", false, 0}, {"9223372036854775807", true, INT64_MAX},
        {"9223372036854775808", false, 0},
    };
    for (const Case& c : cases) {
        // A refused text must leave the output untouched, so it starts at a value that no case
        // yields.
        std::int64_t v = -99;
        EXPECT_EQ(NumberText::TryParseInt(c.text, v), c.ok) << c.text;
        EXPECT_EQ(v, c.ok ? c.value : -99) << c.text;
    }
    std::int32_t narrow = 0;
    EXPECT_FALSE(NumberText::TryParseInt32("3000000000", narrow));
    float f = 0;
    EXPECT_FALSE(NumberText::TryParseFloat("0,5", f));  // never the locale's comma
}

}  // namespace
}  // namespace jigsaw
