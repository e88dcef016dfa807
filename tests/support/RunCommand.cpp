/*
 * Runs a command through popen, gathers its output in pieces of up to 511 characters and decodes
 * the wait status.
 */
#include "support/RunCommand.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace jigsaw::test {

RunResult RunCommand(const std::string& command) {
    RunResult r;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return r;
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) r.output += buffer.data();
    const int status = pclose(pipe);
    // A normal end gives the exit code, so "exit 3" yields 3; a shell ended by a signal gives -1,
    // as does a failed popen.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace jigsaw::test
