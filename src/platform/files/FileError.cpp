/*
 * Sorts errno values into the few causes callers tell apart and builds the log text from the
 * operation, the path, that cause and the system's own wording.
 */
#include "platform/files/FileError.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>

namespace jigsaw {

namespace {
// strerror_r returns the text with glibc (GNU) and fills the buffer elsewhere (POSIX, as in the browser).
[[maybe_unused]] const char* ErrorText(const char* text, const char*) { return text; }
// The type strerror_r returns picks the overload: a char pointer takes the returned text, an int
// takes the buffer.
[[maybe_unused]] const char* ErrorText(int, const char* buffer) { return buffer; }
}  // namespace

FileError FileError::FromErrno(int err, const std::string& what, const std::string& path) {
    FileError e;
    switch (err) {
        case ENOENT: e.code = FileErrorCode::NotFound; break;
        case ENOTDIR: e.code = FileErrorCode::FolderMissing; break;
        case ENOSPC:
        case EDQUOT:
        // A used-up quota and a file over the size limit count as a full disk as well.
        case EFBIG: e.code = FileErrorCode::DiskFull; break;
        case EACCES:
        case EPERM:
        case EROFS: e.code = FileErrorCode::PermissionDenied; break;
        default: e.code = FileErrorCode::Other; break;
    }
    char buf[128];
    const char* reason = ErrorText(strerror_r(err, buf, sizeof buf), buf);
    // ENOENT on reading a.txt gives "read a.txt: file not found (No such file or directory)".
    e.message = fmt::format("{} {}: {} ({})", what, path, ToString(e.code), reason);
    return e;
}

const char* ToString(FileErrorCode code) {
    switch (code) {
        case FileErrorCode::None: return "ok";
        case FileErrorCode::NotFound: return "file not found";
        case FileErrorCode::FolderMissing: return "folder missing";
        case FileErrorCode::DiskFull: return "disk full";
        case FileErrorCode::PermissionDenied: return "permission denied";
        case FileErrorCode::Cancelled: return "cancelled";
        case FileErrorCode::Other: return "i/o error";
    }
    // Reached only by a value outside the enumeration.
    return "i/o error";
}

}  // namespace jigsaw
