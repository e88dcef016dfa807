/*
 * Checks the script parser and the canvas coordinates that scripts use, without running an engine.
 * Parse turns text into a list of commands, each with its kind, source line and arguments, or
 * returns false and fills in one message naming the line. The canvas tests cover how a 1080 x 1920
 * layout is scaled to a window and how points convert both ways.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/ReferenceCanvas.h"
#include "platform/engine/Script.h"

namespace jigsaw {
namespace {

using Kind = ScriptCommand::Kind;

TEST(ScriptTest, ParsesEveryCommandWithLineNumbers) {
    Script script;
    std::string error;
    // The source mixes a full-line comment, a trailing comment, a blank line, one Windows line
    // ending and a last line with no line break. None of these may add a command or end up in an
    // argument.
    ASSERT_TRUE(script.Parse("# demo\n"
                             "wait 0.5   # settle\n"
                             "\n"
                             "tap 540 960\n"
                             "drag 0 0 1080 1920 0.25\n"
                             "tap-ui Play Button\n"
                             "key back\n"
                             "solve 3\n"
                             "screenshot shot-1.png\n"
                             "expect-scene Sandbox\r\n"
                             "quit",
                             error))
        << error;
    const auto& c = script.Commands();
    // Fatal, because the loop below indexes the two expected arrays by the parsed size.
    ASSERT_EQ(c.size(), 9u);
    const Kind kinds[] = {Kind::Wait,  Kind::Tap,        Kind::Drag,        Kind::TapUi, Kind::KeyBack,
                          Kind::Solve, Kind::Screenshot, Kind::ExpectScene, Kind::Quit};
    const int lines[] = {2, 4, 5, 6, 7, 8, 9, 10, 11};
    for (size_t i = 0; i < c.size(); ++i) {
        EXPECT_EQ(c[i].kind, kinds[i]) << i;
        EXPECT_EQ(c[i].line, lines[i]) << i;
    }
    EXPECT_FLOAT_EQ(c[0].seconds, 0.5f);
    EXPECT_EQ(c[1].from, Vector2(540, 960));
    EXPECT_EQ(c[2].to, Vector2(1080, 1920));
    EXPECT_FLOAT_EQ(c[2].seconds, 0.25f);
    // A name runs to the end of the line, so it may contain spaces.
    EXPECT_EQ(c[3].text, "Play Button");
    EXPECT_EQ(c[5].count, 3);
    EXPECT_EQ(c[6].text, "shot-1.png");
    // The carriage return before the line break is not part of the name.
    EXPECT_EQ(c[7].text, "Sandbox");
}

TEST(ScriptTest, TapPieceNamesABoardPieceByItsIndex) {
    Script script;
    std::string error;
    ASSERT_TRUE(script.Parse("tap-piece 0\ntap-piece 13", error)) << error;
    ASSERT_EQ(script.Commands().size(), 2u);
    EXPECT_EQ(script.Commands()[0].kind, Kind::TapPiece);
    // Pieces count from 0, unlike solve, whose number starts at 1; both are stored in count.
    EXPECT_EQ(script.Commands()[0].count, 0);
    EXPECT_EQ(script.Commands()[1].count, 13);
}

TEST(ScriptTest, DropTakesTheRestOfTheLineAsAPath) {
    Script script;
    std::string error;
    ASSERT_TRUE(script.Parse("drop /tmp/my holiday photo.jpg", error)) << error;
    ASSERT_EQ(script.Commands().size(), 1u);
    EXPECT_EQ(script.Commands()[0].kind, Kind::Drop);
    EXPECT_EQ(script.Commands()[0].text, "/tmp/my holiday photo.jpg");
    // The same Script is parsed again, and the earlier success must not hide the error.
    EXPECT_FALSE(script.Parse("drop", error));
    EXPECT_EQ(error, "line 1: drop needs a file's path");
}

TEST(ScriptTest, AByteOrderMarkBeforeTheFirstCommandIsSkipped) {
    Script script;
    std::string error;
    // EF BB BF is the UTF-8 byte order mark. The last hex escape ends at the w, which is not a hex
    // digit.
    ASSERT_TRUE(script.Parse("\xEF\xBB\xBFwait 1\nquit", error)) << error;
    ASSERT_EQ(script.Commands().size(), 2u);
    EXPECT_EQ(script.Commands()[0].kind, Kind::Wait);
}

TEST(ScriptTest, ErrorsNameTheLine) {
    const struct {
        const char* source;
        const char* error;
    } cases[] = {
        {"jump 3", "line 1: unknown command 'jump'"},
        {"wait 1\n\n# note\ntap 5", "line 4: tap takes 2 numbers"},
        {"wait soon", "line 1: wait: 'soon' is not a number"},
        {"wait -1", "line 1: wait: seconds must not be negative"},
        {"drag 1 2 3 4", "line 1: drag takes 5 numbers"},
        {"key front", "line 1: key: only 'key back' is known"},
        {"solve 0", "line 1: solve: N must be a whole number from 1 to 100000"},
        {"tap-piece -1", "line 1: tap-piece: N must be a whole number from 0 to 99999"},
        {"tap-piece 1.5", "line 1: tap-piece: N must be a whole number from 0 to 99999"},
        {"tap-piece", "line 1: tap-piece takes 1 number"},
        {"solve 2.5", "line 1: solve: N must be a whole number from 1 to 100000"},
        {"solve 3000000000", "line 1: solve: N must be a whole number from 1 to 100000"},
        {"screenshot ../escape.png", "line 1: screenshot: '../escape.png' must be a plain file name"},
        {"screenshot dir/shot.png", "line 1: screenshot: 'dir/shot.png' must be a plain file name"},
        {"tap-ui", "line 1: tap-ui needs the name of a UI object"},
        {"quit now", "line 1: quit takes no arguments"},
        {"wait 1\ntap-ui Play\x1b[2J", "line 2: control byte 0x1B in the line"},
        {"wait 1\r\nquit\r\n\x7f", "line 3: control byte 0x7F in the line"},
    };
    for (const auto& c : cases) {
        Script script;
        std::string error;
        EXPECT_FALSE(script.Parse(c.source, error)) << c.source;
        EXPECT_EQ(error, c.error) << c.source;
    }
    // Neither fits a C string literal of the table: a NUL in the middle of a line and a name one byte too long.
    const std::pair<std::string, std::string> more[] = {
        {std::string("wait 1\nexpect-scene Main\0Scene\n", 31), "line 2: control byte 0x00 in the line"},
        {"screenshot " + std::string(256, 'a'), "line 1: screenshot: the file name is longer than 255 bytes"},
    };
    // The length 31 is given by hand because building a string from a bare literal would stop at
    // the NUL: 7 characters for the first line, 13 up to the name, then Main, the NUL, Scene and
    // the line break. Change it together with the text.
    for (const auto& [source, expected] : more) {
        Script script;
        std::string error;
        EXPECT_FALSE(script.Parse(source, error));
        EXPECT_EQ(error, expected);
    }
    Script longest;
    std::string error;
    // Exactly at the limit: 255 bytes pass while 256 fail above, and the line ending is not
    // counted.
    EXPECT_TRUE(longest.Parse("screenshot " + std::string(255, 'a') + "\r\n", error)) << error;
}

TEST(ReferenceCanvasTest, MatchesWidthAndHeightEvenly) {
    const struct {
        int w, h;
        float scale;
    } cases[] = {{540, 960, 0.5f}, {1080, 1920, 1.0f}, {1080, 1080, 0.75f}, {2160, 1920, 1.41421356f}};
    // The scale is the geometric mean of the two ratios. For 1080 x 1080 they are 1 and 0.5625,
    // and the square root of their product is 0.75; for 2160 x 1920 they are 2 and 1, giving
    // 1.4142.
    for (const auto& c : cases) {
        EXPECT_NEAR(ReferenceCanvas::Scale(c.w, c.h), c.scale, 1e-5f) << c.w << "x" << c.h;
        // The top-left canvas corner is the top-left pixel; y turns upwards.
        EXPECT_EQ(ReferenceCanvas::ToScreen({0, 0}, c.w, c.h), Vector2(0.0f, static_cast<float>(c.h)));
        // In the square window this point maps to x 225 and y 1080 - 1125 = -45, below the bottom
        // edge. It must still come back unchanged, so the conversion may not clamp to the window.
        const Vector2 p{300.0f, 1500.0f};
        const Vector2 back = ReferenceCanvas::FromScreen(ReferenceCanvas::ToScreen(p, c.w, c.h), c.w, c.h);
        EXPECT_NEAR(back.x, p.x, 1e-2f);
        EXPECT_NEAR(back.y, p.y, 1e-2f);
    }
    EXPECT_EQ(ReferenceCanvas::ToScreen({1080, 1920}, 540, 960), Vector2(540.0f, 0.0f));
}

}  // namespace
}  // namespace jigsaw
