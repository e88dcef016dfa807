// A parsed play script: one command a line, "#" comments and blank lines skipped. Coordinates are
// canvas units of the reference canvas (ReferenceCanvas.h), y measured from the top.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Vector2.h"

namespace jigsaw {

struct ScriptCommand {
    enum class Kind { Wait, Tap, Drag, TapUi, TapPiece, KeyBack, Undo, Redo, Solve, Screenshot, ExpectScene, Drop, Quit };
    Kind kind = Kind::Quit;
    int line = 0;
    float seconds = 0.0f;  // wait, drag
    Vector2 from;          // tap, drag
    Vector2 to;            // drag
    int count = 0;         // solve; tap-piece: the piece's index
    std::string text;      // tap-ui name, screenshot file, scene name, dropped file
};

class Script {
public:
    // False with "line N: ..." in error on the first bad line.
    bool Parse(std::string_view source, std::string& error);
    bool Load(const std::string& path, std::string& error);

    const std::vector<ScriptCommand>& Commands() const { return _commands; }
    const std::string& Path() const { return _path; }

private:
    bool ParseLine(std::string_view line, int number, std::string& error);

    std::vector<ScriptCommand> _commands;
    std::string _path = "<script>";
};

}  // namespace jigsaw
