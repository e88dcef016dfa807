// Blocking file operations. The worker thread runs them for AsyncFiles; start-up code may call them
// directly before the first frame.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/files/FileError.h"

namespace jigsaw {

using Bytes = std::vector<std::uint8_t>;

class FileSystem {
public:
    static FileError ReadAll(const std::string& path, Bytes& out);
    // Writes a temporary file next to path, flushes it to disk and renames it over path, so readers
    // see the old or the new file, never a part. The folder must exist.
    static FileError WriteAtomic(const std::string& path, const Bytes& bytes);
    // Appends to path, creating the file (not the folder).
    static FileError Append(const std::string& path, const Bytes& bytes);
    static FileError Remove(const std::string& path);
    static bool Exists(const std::string& path);
    // Creates the folder and its parents.
    static FileError CreateFolders(const std::string& path);
};

}  // namespace jigsaw
