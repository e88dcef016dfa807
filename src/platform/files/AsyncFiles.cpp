/*
 * Gives each file job an id, runs it on one shared worker and hands the outcome back through
 * MainThreadQueue, where the bookkeeping is updated before the callback runs. Since the worker
 * takes jobs in posting order, a read started after a write to the same path sees that write's
 * result. The id sets have no lock, so starting, cancelling and counting jobs belong on the main
 * thread.
 */
#include "platform/files/AsyncFiles.h"

#include <memory>
#include <unordered_set>

#include "platform/files/MainThreadQueue.h"
#include "platform/files/WorkerThread.h"

namespace jigsaw {

namespace {

// Main-thread bookkeeping; the worker only sees the job itself.
struct FilesState {
    FileJobId nextId = 1;
    std::unordered_set<FileJobId> pending;
    std::unordered_set<FileJobId> cancelled;
};

FilesState& State() {
    static FilesState state;
    return state;
}

WorkerThread& Worker() {
    static WorkerThread worker("jigsaw-files");
    return worker;
}

FileJobId Begin() {
    FilesState& s = State();
    const FileJobId id = s.nextId++;
    s.pending.insert(id);
    return id;
}

// True when the job's own callback should see its result.
bool Finish(FileJobId id) {
    FilesState& s = State();
    s.pending.erase(id);
    // A cancelled id is erased as it is found, so each mark is used up by its own job and the set
    // does not grow.
    return s.cancelled.erase(id) == 0;
}

FileError CancelledError() { return FileError{FileErrorCode::Cancelled, "cancelled"}; }

FileJobId PostWrite(bool append, std::string path, Bytes bytes, AsyncFiles::WriteCallback done) {
    const FileJobId id = Begin();
    Worker().Post([id, append, path = std::move(path), bytes = std::move(bytes), done = std::move(done)]() mutable {
        FileError error = append ? FileSystem::Append(path, bytes) : FileSystem::WriteAtomic(path, bytes);
        MainThreadQueue::Post([id, error = std::move(error), done = std::move(done)] {
            const bool deliver = Finish(id);
            if (done) done(deliver ? error : CancelledError());
        });
    });
    return id;
}

}  // namespace

FileJobId AsyncFiles::Read(std::string path, ReadCallback done) {
    const FileJobId id = Begin();
    Worker().Post([id, path = std::move(path), done = std::move(done)]() mutable {
        // Held by shared pointer so that copying the completion copies a pointer, not the file's
        // bytes, and the callback can still change the result.
        auto result = std::make_shared<FileReadResult>();
        result->error = FileSystem::ReadAll(path, result->bytes);
        MainThreadQueue::Post([id, result, done = std::move(done)] {
            if (!Finish(id)) {
                result->bytes.clear();
                result->error = CancelledError();
            }
            if (done) done(*result);
        });
    });
    return id;
}

FileJobId AsyncFiles::Write(std::string path, Bytes bytes, WriteCallback done) {
    return PostWrite(false, std::move(path), std::move(bytes), std::move(done));
}

FileJobId AsyncFiles::Append(std::string path, Bytes bytes, WriteCallback done) {
    return PostWrite(true, std::move(path), std::move(bytes), std::move(done));
}

void AsyncFiles::Cancel(FileJobId id) {
    FilesState& s = State();
    // Marks for finished or unknown ids would never be erased, so they are not made.
    if (s.pending.count(id) != 0) s.cancelled.insert(id);
}

int AsyncFiles::PendingCount() { return static_cast<int>(State().pending.size()); }

void AsyncFiles::WaitIdle() { Worker().WaitIdle(); }

}  // namespace jigsaw
