// Helpers for the content tool tests: temporary folders, running the built jigsaw-content binary,
// reading files and JSON.
#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include "support/TempFolder.h"

namespace jigsaw::tools::test {

using jigsaw::test::TempFolder;

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline nlohmann::json ReadJson(const std::filesystem::path& path) {
    return nlohmann::json::parse(ReadFile(path));
}

// Runs jigsaw-content with the given arguments (paths we made ourselves); stderr goes to `errors`.
inline int RunContentTool(const std::string& arguments, const std::filesystem::path& errors) {
    // Built by appending: GCC 12 warns falsely about chains of string additions.
    std::string command = "'";
    command.append(JIGSAW_CONTENT_BINARY).append("' ").append(arguments).append(" >/dev/null 2>'");
    command.append(errors.string()).append("'");
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline std::string Quote(const std::filesystem::path& path) {
    std::string quoted = "'";
    quoted.append(path.string()).append("'");
    return quoted;
}

}  // namespace jigsaw::tools::test
