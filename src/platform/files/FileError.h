// Outcome of a file operation, with a reason the log and the player-facing code can tell apart.
#pragma once

#include <string>

namespace jigsaw {

enum class FileErrorCode { None, NotFound, FolderMissing, DiskFull, PermissionDenied, Cancelled, Other };

struct FileError {
    FileErrorCode code = FileErrorCode::None;
    std::string message;  // names the path and the cause, ready for the log

    bool IsOk() const { return code == FileErrorCode::None; }
    // From an errno value of an operation on path (folder: the folder the path lives in).
    static FileError FromErrno(int err, const std::string& what, const std::string& path);
};

const char* ToString(FileErrorCode code);

}  // namespace jigsaw
