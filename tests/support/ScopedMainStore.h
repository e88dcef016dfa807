// The game's preference store opened on a fresh SQLite file in a temporary folder for one test,
// and closed (committed) at the end, so tests see exactly what a run of the game would store.
#pragma once

#include <string>

#include "platform/store/PreferenceStore.h"
#include "support/TempFolder.h"

namespace jigsaw::test {

class ScopedMainStore {
public:
    ScopedMainStore() { PreferenceStore::OpenMain(Path()); }
    ~ScopedMainStore() { PreferenceStore::CloseMain(); }
    ScopedMainStore(const ScopedMainStore&) = delete;
    ScopedMainStore& operator=(const ScopedMainStore&) = delete;

    std::string Path() const { return _dir / "prefs.sqlite"; }
    PreferenceStore& Store() { return PreferenceStore::Main(); }
    // Commits, closes and opens the file again: what a later launch would read.
    void Reopen() {
        PreferenceStore::CloseMain();
        PreferenceStore::OpenMain(Path());
    }

private:
    TempFolder _dir;
};

}  // namespace jigsaw::test
