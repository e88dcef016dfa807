// A disk that can fill up on demand: an SQLite VFS that wraps the default one and, while full,
// answers every write with SQLITE_FULL as a full file system would. It is the default VFS for as
// long as it lives, so the code under test opens its files through it unchanged.
#pragma once

namespace jigsaw::test {

class FullDiskVfs {
public:
    FullDiskVfs();
    ~FullDiskVfs();
    FullDiskVfs(const FullDiskVfs&) = delete;
    FullDiskVfs& operator=(const FullDiskVfs&) = delete;

    void SetFull(bool full);
    // Writes refused since the disk was last made full.
    int RefusedWrites() const;
};

}  // namespace jigsaw::test
