// The browser build keeps the data folder on IndexedDB (IDBFS): files are written to memory and copied
// to IndexedDB when asked. Request() asks for a copy now; requests made while one runs are folded into
// one more copy after it, so each commit of the store is on disk shortly after and none is skipped.
// Elsewhere it does nothing.
#pragma once

namespace jigsaw {

class IdbfsSync {
public:
    // Any thread; the copy runs on the browser's main thread without blocking the caller.
    static void Request();
};

}  // namespace jigsaw
