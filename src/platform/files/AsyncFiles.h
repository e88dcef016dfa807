// File reads and writes on a worker thread; every completion runs on the main thread at the next
// MainThreadQueue pump (begin of frame), never inside the call that started it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/files/FileSystem.h"

namespace jigsaw {

using FileJobId = std::uint64_t;

struct FileReadResult {
    FileError error;
    Bytes bytes;
    bool IsOk() const { return error.IsOk(); }
};

class AsyncFiles {
public:
    using ReadCallback = std::function<void(FileReadResult&)>;
    using WriteCallback = std::function<void(const FileError&)>;

    static FileJobId Read(std::string path, ReadCallback done);
    // Atomic replace (temporary file and rename).
    static FileJobId Write(std::string path, Bytes bytes, WriteCallback done = {});
    static FileJobId Append(std::string path, Bytes bytes, WriteCallback done = {});
    // The callback of a cancelled job is called with FileErrorCode::Cancelled instead of its result;
    // a write that already started still completes on disk.
    static void Cancel(FileJobId id);
    // Jobs started and not yet completed on the main thread.
    static int PendingCount();
    // Blocks until the worker has run every posted job (shutdown, tests); completions still wait
    // for the next pump.
    static void WaitIdle();
};

}  // namespace jigsaw
