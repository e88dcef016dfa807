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

namespace jigsaw::tools::test {

class TempFolder {
public:
    TempFolder() {
        static int counter = 0;
        _path = std::filesystem::temp_directory_path() /
                ("jigsaw-content-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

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
