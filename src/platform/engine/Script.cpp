/*
 * Turns the text of a play script into a list of commands and stops at the first bad line. Load
 * reads the whole file and hands it to Parse, which cuts it into lines, drops comments and blanks,
 * and gives what is left to ParseLine; that checks the arguments and appends one command.
 * ParseLine's messages carry no line number, because Parse puts it in front. After a failure the
 * commands before the bad line are still in the list, so the result must be checked before the
 * script is played.
 */
#include "platform/engine/Script.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace jigsaw {

namespace {

// Bounds both solve's count and tap-piece's index. Floats hold whole numbers exactly well past
// this, so the checks made on the float are exact too.
constexpr int MaxSolveCount = 100000;
// The longest file name the file systems we run on take.
constexpr size_t MaxFileNameBytes = 255;

// Returns a view into the same text, valid as long as the source is. Dropping the carriage return
// here is what makes Windows line endings work.
std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// Runs of spaces and tabs count as one gap, so "tap 10   20" gives "tap", "10" and "20", with no
// empty words.
std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        const size_t start = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
        if (i > start) words.push_back(s.substr(start, i - start));
    }
    return words;
}

bool ParseNumber(std::string_view word, float& out) {
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    // The end check refuses trailing text such as "1.5s", and isfinite refuses "inf" and "nan",
    // which from_chars reads as numbers.
    return ec == std::errc() && end == word.data() + word.size() && std::isfinite(out);
}

// Screenshots land in the screenshots folder: a plain file name, nothing that walks out of it.
bool IsPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name) {
        // Without the unsigned cast, bytes from 0x80 up would be negative where char is signed,
        // and UTF-8 names would be refused as control characters.
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
    }
    return true;
}

// Any control byte other than a tab (a NUL, an escape...) would cut or garble the messages that quote
// the line; a carriage return before the line break is the one kept, for Windows line endings.
bool FindControlByte(std::string_view line, unsigned char& found) {
    for (size_t i = 0; i < line.size(); ++i) {
        const auto c = static_cast<unsigned char>(line[i]);
        if (c == '\t' || (c == '\r' && i + 1 == line.size())) continue;
        if (c < 0x20 || c == 0x7F) {
            found = c;
            return true;
        }
    }
    return false;
}

bool Fail(std::string& error, std::string message) {
    error = std::move(message);
    return false;
}

}  // namespace

bool Script::Load(const std::string& path, std::string& error) {
    // Set before the file is read, so that later messages can name the script.
    _path = path;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = fmt::format("cannot read script {}", path);
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), error);
}

bool Script::Parse(std::string_view source, std::string& error) {
    _commands.clear();
    // Editors that save UTF-8 with a byte-order mark put it before the first command.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (source.substr(0, kByteOrderMark.size()) == kByteOrderMark) source.remove_prefix(kByteOrderMark.size());
    int number = 0;
    size_t pos = 0;
    // With <= the empty piece after a final line break is visited as one more blank line. For
    // "quit" (4 bytes) end is 4 and pos becomes 5, which ends the loop.
    while (pos <= source.size()) {
        const size_t end = std::min(source.find('\n', pos), source.size());
        ++number;
        std::string_view line = source.substr(pos, end - pos);
        // Runs before the comment is cut off, so a control byte inside a comment fails the script
        // as well.
        if (unsigned char control = 0; FindControlByte(line, control)) {
            error = fmt::format("line {}: control byte 0x{:02X} in the line", number, control);
            return false;
        }
        // A "#" starts a comment wherever it stands, also inside a name or path, as there is no
        // way to quote it.
        if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        line = Trim(line);
        if (!line.empty() && !ParseLine(line, number, error)) {
            error = fmt::format("line {}: {}", number, error);
            return false;
        }
        pos = end + 1;
    }
    return true;
}

bool Script::ParseLine(std::string_view line, int number, std::string& error) {
    const auto words = Words(line);
    // Needs a trimmed line that is not empty, which Parse ensures; words[0] then exists and is the
    // very start of the line, so cutting its length leaves the arguments.
    const std::string_view name = words[0];
    // Kept as one piece for text arguments: "tap-ui Play Now" has three words, but its name is
    // "Play Now", inner spaces included.
    const std::string_view rest = Trim(line.substr(name.size()));
    const size_t args = words.size() - 1;
    ScriptCommand c;
    c.line = number;
    // Demands exactly n arguments and writes them to out, which must have room for n floats.
    const auto numbers = [&](size_t n, float* out) {
        if (args != n) {
            error = fmt::format("{} takes {} number{}", name, n, n == 1 ? "" : "s");
            return false;
        }
        for (size_t i = 0; i < n; ++i) {
            if (!ParseNumber(words[i + 1], out[i])) {
                error = fmt::format("{}: '{}' is not a number", name, words[i + 1]);
                return false;
            }
        }
        return true;
    };
    const auto text = [&](const char* what) {
        if (rest.empty()) {
            error = fmt::format("{} needs {}", name, what);
            return false;
        }
        c.text = std::string(rest);
        return true;
    };

    // Five is the most numbers a command takes (drag: two points and the seconds).
    float v[5] = {};
    if (name == "wait") {
        c.kind = ScriptCommand::Kind::Wait;
        if (!numbers(1, v)) return false;
        if (v[0] < 0.0f) return Fail(error, "wait: seconds must not be negative");
        c.seconds = v[0];
    } else if (name == "tap") {
        c.kind = ScriptCommand::Kind::Tap;
        if (!numbers(2, v)) return false;
        c.from = {v[0], v[1]};
    } else if (name == "drag") {
        c.kind = ScriptCommand::Kind::Drag;
        if (!numbers(5, v)) return false;
        if (v[4] < 0.0f) return Fail(error, "drag: seconds must not be negative");
        c.from = {v[0], v[1]};
        c.to = {v[2], v[3]};
        c.seconds = v[4];
    } else if (name == "tap-ui") {
        c.kind = ScriptCommand::Kind::TapUi;
        if (!text("the name of a UI object")) return false;
    } else if (name == "tap-piece") {
        c.kind = ScriptCommand::Kind::TapPiece;
        if (!numbers(1, v)) return false;
        // The index counts from 0, so the upper bound itself is refused, and the floor test
        // refuses 2.5. The range is checked before the cast because casting a float that does not
        // fit an int is undefined.
        if (v[0] < 0.0f || v[0] >= static_cast<float>(MaxSolveCount) || v[0] != std::floor(v[0]))
            return Fail(error, fmt::format("tap-piece: N must be a whole number from 0 to {}", MaxSolveCount - 1));
        c.count = static_cast<int>(v[0]);
    } else if (name == "key") {
        c.kind = ScriptCommand::Kind::KeyBack;
        if (rest != "back") return Fail(error, "key: only 'key back' is known");
    } else if (name == "undo" || name == "redo") {
        // Played as the keyboard's Ctrl+Z and Ctrl+Shift+Z.
        c.kind = name == "undo" ? ScriptCommand::Kind::Undo : ScriptCommand::Kind::Redo;
        if (args != 0) return Fail(error, fmt::format("{} takes no arguments", name));
    } else if (name == "solve") {
        c.kind = ScriptCommand::Kind::Solve;
        if (!numbers(1, v)) return false;
        // The largest board has 35 x 35 pieces; the bound also keeps the count inside an int.
        if (v[0] < 1.0f || v[0] > static_cast<float>(MaxSolveCount) || v[0] != std::floor(v[0]))
            return Fail(error, fmt::format("solve: N must be a whole number from 1 to {}", MaxSolveCount));
        c.count = static_cast<int>(v[0]);
    } else if (name == "screenshot") {
        c.kind = ScriptCommand::Kind::Screenshot;
        if (!text("a file name")) return false;
        if (!IsPlainFileName(c.text)) return Fail(error, fmt::format("screenshot: '{}' must be a plain file name", c.text));
        // Counts bytes, not letters: an accented letter in UTF-8 takes two or more.
        if (c.text.size() > MaxFileNameBytes)
            return Fail(error, fmt::format("screenshot: the file name is longer than {} bytes", MaxFileNameBytes));
    } else if (name == "expect-scene") {
        c.kind = ScriptCommand::Kind::ExpectScene;
        if (!text("a scene name")) return false;
    } else if (name == "drop") {
        // A file dropped on the window; the rest of the line is its path, spaces included.
        c.kind = ScriptCommand::Kind::Drop;
        if (!text("a file's path")) return false;
    } else if (name == "quit") {
        c.kind = ScriptCommand::Kind::Quit;
        if (args != 0) return Fail(error, "quit takes no arguments");
    } else {
        error = fmt::format("unknown command '{}'", name);
        return false;
    }
    // Reached after every check has passed, so a bad line adds no command.
    _commands.push_back(std::move(c));
    return true;
}

}  // namespace jigsaw
