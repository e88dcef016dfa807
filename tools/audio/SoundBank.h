// The game's sound effects and music, synthesised: soft, short effects and calm looping music.
#pragma once

#include <string>
#include <vector>

#include "tools/audio/Synth.h"

namespace jigsaw::tools {

class SoundBank {
public:
    struct Clip {
        std::string fileName;  // under assets/audio/
        Samples (*make)();
    };

    // grab, drop, assemble, click, dialog, filtration, special piece; music main 0..2, win, lose.
    static const std::vector<Clip>& All();

    static Samples Grab();
    static Samples Drop();
    static Samples Assemble();
    static Samples Click();
    static Samples Dialog();
    static Samples Filtration();
    static Samples SpecialPiece();
    static Samples MusicMain0();
    static Samples MusicMain1();
    static Samples MusicMain2();
    static Samples MusicWin();
    static Samples MusicLose();
};

}  // namespace jigsaw::tools
