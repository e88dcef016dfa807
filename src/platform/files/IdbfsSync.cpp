/*
 * Copies the browser's in-memory files to IndexedDB, one copy at a time, with two flags on Module
 * as the only state.
 */
#include "platform/files/IdbfsSync.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace jigsaw {

void IdbfsSync::Request() {
#ifdef __EMSCRIPTEN__
    MAIN_THREAD_ASYNC_EM_ASM({
        if (Module.jigsawSyncing) {
            Module.jigsawSyncAgain = true;
            return;
        }
        var done = function(error) {
            if (error) console.error("jigsaw: the data folder could not be saved to IndexedDB: " + error);
            if (Module.jigsawSyncAgain) {
                // Cleared before the next copy starts, so a request arriving during that copy can
                // set it again.
                Module.jigsawSyncAgain = false;
                FS.syncfs(false, done);
                return;
            }
            Module.jigsawSyncing = false;
        };
        Module.jigsawSyncing = true;
        FS.syncfs(false, done);
    });
#endif
}

}  // namespace jigsaw
