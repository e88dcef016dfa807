// Runs a shell command from a test (the game binary on a script) and collects what it printed.
#pragma once

#include <string>

namespace jigsaw::test {

struct RunResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr together when the command redirects 2>&1
};

RunResult RunCommand(const std::string& command);

}  // namespace jigsaw::test
