/*
 * Wraps POSIX file calls so that their failures come back as FileError values. Opening a file goes
 * through CreateError, which tells a missing folder from a missing file; later steps use FromErrno
 * directly. Once an error is held, later steps are skipped or leave it alone, so the first cause
 * is the one reported, while the descriptor is still closed.
 */
#include "platform/files/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <system_error>

namespace jigsaw {

namespace fs = std::filesystem;

namespace {

std::string FolderOf(const std::string& path) {
    // "notes.txt" has no parent and gives ".", which Exists can check; "a/b.txt" gives "a".
    const fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

// An ENOENT while creating a file means the folder is missing, not the file.
FileError CreateError(int err, const std::string& what, const std::string& path) {
    if (err == ENOENT && !FileSystem::Exists(FolderOf(path))) {
        FileError e = FileError::FromErrno(err, what, path);
        e.code = FileErrorCode::FolderMissing;
        e.message = what + " " + path + ": folder missing (" + FolderOf(path) + ")";
        return e;
    }
    return FileError::FromErrno(err, what, path);
}

FileError WriteFully(int fd, const Bytes& bytes, const std::string& path) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return FileError::FromErrno(errno, "write", path);
        }
        // A write may take fewer bytes than asked: if 4 of 10 go out, the next call starts at
        // offset 4 with 6 left.
        done += static_cast<size_t>(n);
    }
    return {};
}

}  // namespace

FileError FileSystem::ReadAll(const std::string& path, Bytes& out) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return CreateError(errno, "read", path);
    struct stat st {};
    FileError result;
    if (::fstat(fd, &st) != 0) result = FileError::FromErrno(errno, "read", path);
    else if (S_ISDIR(st.st_mode)) result = FileError::FromErrno(EISDIR, "read", path);
    out.clear();
    // The size is only a hint for the allocation; the loop reads to end of file, so a file that
    // grew since is still read whole.
    if (result.IsOk()) out.reserve(static_cast<size_t>(st.st_size));
    std::uint8_t chunk[64 * 1024];
    while (result.IsOk()) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) result = FileError::FromErrno(errno, "read", path);
        if (n <= 0) break;
        out.insert(out.end(), chunk, chunk + n);
    }
    ::close(fd);
    return result;
}

FileError FileSystem::WriteAtomic(const std::string& path, const Bytes& bytes) {
    static std::atomic<unsigned> counter{0};
    // The process id and counter keep names apart between processes and threads, as in
    // save.json.tmp-42-0, and sharing the target's folder keeps the rename within one file system.
    const std::string temp = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return CreateError(errno, "write", path);
    FileError result = WriteFully(fd, bytes, path);
    // Flushed before the rename so that the new name is not put on data still waiting to be
    // written.
    if (result.IsOk() && ::fsync(fd) != 0) result = FileError::FromErrno(errno, "write", path);
    if (::close(fd) != 0 && result.IsOk()) result = FileError::FromErrno(errno, "write", path);
    if (result.IsOk() && ::rename(temp.c_str(), path.c_str()) != 0)
        result = FileError::FromErrno(errno, "write", path);
    if (!result.IsOk()) ::unlink(temp.c_str());
    return result;
}

FileError FileSystem::Append(const std::string& path, const Bytes& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return CreateError(errno, "append", path);
    struct stat st {};
    // The size before writing is what a failed append is cut back to: 30 of 50 bytes added to a
    // 100-byte file leave 130, trimmed to 100.
    const bool sized = ::fstat(fd, &st) == 0;
    FileError result = WriteFully(fd, bytes, path);
    // Never leave half a record behind (a full disk mid-write).
    if (!result.IsOk() && sized && S_ISREG(st.st_mode)) (void)::ftruncate(fd, st.st_size);
    if (::close(fd) != 0 && result.IsOk()) result = FileError::FromErrno(errno, "append", path);
    return result;
}

FileError FileSystem::Remove(const std::string& path) {
    // A file that is already gone is reported as NotFound, not as success.
    if (::unlink(path.c_str()) != 0) return FileError::FromErrno(errno, "remove", path);
    return {};
}

bool FileSystem::Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

FileError FileSystem::CreateFolders(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec) return FileError::FromErrno(ec.value(), "create folder", path);
    return {};
}

}  // namespace jigsaw
