/*
 * Puts a shim in front of SQLite's default file system layer that can pretend the disk is full.
 * Constructing the object registers the shim as the default, so databases opened afterwards
 * without a named VFS go through it; destroying it makes the real one the default again. File and
 * system calls are forwarded to the real VFS, except that writes fail while the full flag is set
 * and memory mapping is declined. The flag, the counter and the real VFS pointer live in one
 * static object shared by all instances, so only one instance may exist at a time.
 */
#include "platform/store/FullDiskVfs.h"

#include <sqlite3.h>

#include <cstring>

namespace jigsaw::test {

namespace {

struct Shim {
    sqlite3_vfs vfs{};
    sqlite3_vfs* real = nullptr;
    bool full = false;
    // Writes turned away since the disk was last set to full.
    int refused = 0;
};

Shim& State() {
    // Static storage, because SQLite keeps the pointer to the registered VFS and does not copy the
    // structure.
    static Shim shim;
    return shim;
}

// The wrapped file comes right after ours in the memory SQLite hands to xOpen.
struct ShimFile {
    // Must stay the first member: SQLite passes a sqlite3_file pointer, and the casts rely on both
    // addresses being equal.
    sqlite3_file base;
    // One past this object is where the real VFS's file begins; szOsFile reserves the room for it.
    sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

sqlite3_file* RealOf(sqlite3_file* f) { return reinterpret_cast<ShimFile*>(f)->Real(); }

int Close(sqlite3_file* f) { return RealOf(f)->pMethods->xClose(RealOf(f)); }
int Read(sqlite3_file* f, void* buf, int n, sqlite3_int64 at) {
    return RealOf(f)->pMethods->xRead(RealOf(f), buf, n, at);
}
int Write(sqlite3_file* f, const void* buf, int n, sqlite3_int64 at) {
    // Nothing is written, not even partly, and SQLite sees the same code a full disk would give.
    // Reads, truncation and syncing still reach the real file.
    if (State().full) {
        ++State().refused;
        return SQLITE_FULL;
    }
    return RealOf(f)->pMethods->xWrite(RealOf(f), buf, n, at);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return RealOf(f)->pMethods->xTruncate(RealOf(f), size); }
int Sync(sqlite3_file* f, int flags) { return RealOf(f)->pMethods->xSync(RealOf(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return RealOf(f)->pMethods->xFileSize(RealOf(f), size); }
int Lock(sqlite3_file* f, int level) { return RealOf(f)->pMethods->xLock(RealOf(f), level); }
int Unlock(sqlite3_file* f, int level) { return RealOf(f)->pMethods->xUnlock(RealOf(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return RealOf(f)->pMethods->xCheckReservedLock(RealOf(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return RealOf(f)->pMethods->xFileControl(RealOf(f), op, arg); }
int SectorSize(sqlite3_file* f) { return RealOf(f)->pMethods->xSectorSize(RealOf(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return RealOf(f)->pMethods->xDeviceCharacteristics(RealOf(f)); }
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return RealOf(f)->pMethods->xShmMap(RealOf(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return RealOf(f)->pMethods->xShmLock(RealOf(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { RealOf(f)->pMethods->xShmBarrier(RealOf(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return RealOf(f)->pMethods->xShmUnmap(RealOf(f), deleteFlag); }
// No memory-mapped reads: every page goes through Read.
int Fetch(sqlite3_file*, sqlite3_int64, int, void** out) {
    *out = nullptr;
    // Success with a null pointer tells SQLite that no mapping is available, so it falls back to
    // xRead.
    return SQLITE_OK;
}
// Fetch never hands out a page, so there is nothing to release.
int Unfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

// Entries are positional and must follow SQLite's order. Version 3 promises both the shared-memory
// and the fetch functions, so none of these slots may be empty.
const sqlite3_io_methods Methods = {
    3,      Close,      Read,   Write,   Truncate,   Sync,     FileSize, Lock,        Unlock,
    CheckReservedLock,  FileControl,     SectorSize, DeviceCharacteristics,  ShmMap,  ShmLock,
    ShmBarrier,         ShmUnmap,        Fetch,      Unfetch,
};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* file = reinterpret_cast<ShimFile*>(f);
    // SQLite calls xClose after a failed open if this pointer is set, so it stays null until the
    // real open has succeeded.
    file->base.pMethods = nullptr;
    sqlite3_vfs* real = State().real;
    const int code = real->xOpen(real, name, file->Real(), flags, outFlags);
    // Only now do calls on this file go through the shim. If the open failed but the real file
    // still has methods, it is closed here, because SQLite sees a null table and will not do it.
    if (code == SQLITE_OK && file->Real()->pMethods != nullptr) file->base.pMethods = &Methods;
    else if (file->Real()->pMethods != nullptr) file->Real()->pMethods->xClose(file->Real());
    return code;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) { return State().real->xDelete(State().real, name, syncDir); }
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
    return State().real->xAccess(State().real, name, flags, out);
}
int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
    return State().real->xFullPathname(State().real, name, n, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) { return State().real->xDlOpen(State().real, name); }
void DlError(sqlite3_vfs*, int n, char* out) { State().real->xDlError(State().real, n, out); }
void (*DlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) {
    return State().real->xDlSym(State().real, handle, symbol);
}
void DlClose(sqlite3_vfs*, void* handle) { State().real->xDlClose(State().real, handle); }
int Randomness(sqlite3_vfs*, int n, char* out) { return State().real->xRandomness(State().real, n, out); }
int Sleep(sqlite3_vfs*, int us) { return State().real->xSleep(State().real, us); }
int CurrentTime(sqlite3_vfs*, double* out) { return State().real->xCurrentTime(State().real, out); }
int GetLastError(sqlite3_vfs*, int n, char* out) { return State().real->xGetLastError(State().real, n, out); }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return State().real->xCurrentTimeInt64(State().real, out); }

}  // namespace

FullDiskVfs::FullDiskVfs() {
    Shim& s = State();
    // A null name returns the current default. This must come before the registration below, or
    // the shim would find itself and forward calls to itself without end.
    s.real = sqlite3_vfs_find(nullptr);
    s.full = false;
    s.refused = 0;
    // Version 2 adds xCurrentTimeInt64, the last slot filled here; the system call functions
    // belong to version 3.
    s.vfs.iVersion = 2;
    // SQLite allocates this many bytes per file, so it must cover our header plus the real file.
    // With a header of 8 and a real size of 120 it would be 128.
    s.vfs.szOsFile = static_cast<int>(sizeof(ShimFile)) + s.real->szOsFile;
    s.vfs.mxPathname = s.real->mxPathname;
    s.vfs.zName = "jigsaw-full-disk";
    s.vfs.xOpen = Open;
    s.vfs.xDelete = Delete;
    s.vfs.xAccess = Access;
    s.vfs.xFullPathname = FullPathname;
    s.vfs.xDlOpen = DlOpen;
    s.vfs.xDlError = DlError;
    s.vfs.xDlSym = DlSym;
    s.vfs.xDlClose = DlClose;
    s.vfs.xRandomness = Randomness;
    s.vfs.xSleep = Sleep;
    s.vfs.xCurrentTime = CurrentTime;
    s.vfs.xGetLastError = GetLastError;
    s.vfs.xCurrentTimeInt64 = CurrentTimeInt64;
    // The 1 makes the shim the default.
    sqlite3_vfs_register(&s.vfs, 1);
}

FullDiskVfs::~FullDiskVfs() {
    Shim& s = State();
    sqlite3_vfs_unregister(&s.vfs);
    // Registering again with 1 restores the real VFS as the default for later connections.
    sqlite3_vfs_register(s.real, 1);
}

void FullDiskVfs::SetFull(bool full) {
    State().full = full;
    // Only switching to full restarts the count. Switching back keeps it, so a test can free the
    // disk first and read the number afterwards.
    if (full) State().refused = 0;
}

int FullDiskVfs::RefusedWrites() const { return State().refused; }

}  // namespace jigsaw::test
