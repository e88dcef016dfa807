// One requested picture: its id, its size (preview or full-size) and the state of its download.
// Two descriptors are the same request when id and size match.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/net/HttpRequest.h"

namespace jigsaw {

// Who wants a picture. The player's own choice (a tapped tile, the difficulty panel, continue, the
// next picture) goes ahead of every queued preview and does not wait for the spacing between transfers.
enum class TextureRequest { Queued, Asked };

struct TextureDownloadDescriptor {
    std::string TextureId;
    bool BigTexture = false;
    std::int64_t StartLoadingTime = 0;  // 100-ns ticks; only differences are used
    bool DownloadRequested = false;
    bool AbortRquest = false;
    HttpRequestId WebRequest = 0;  // 0: none running
    bool Asked = false;            // the player asked for it: first in line, not spaced
    // Retry state of a failed picture (kept on its entry of the failed list).
    int FailedAttempts = 0;        // requests for it that failed this run
    double RetryAt = 0.0;          // unscaled seconds when it may be tried again
    bool WaitsForNetwork = false;  // failed with the host unreachable: tried again once it is back

    TextureDownloadDescriptor() = default;
    TextureDownloadDescriptor(std::string id, bool big) : TextureId(std::move(id)), BigTexture(big) {}

    bool operator==(const TextureDownloadDescriptor& o) const {
        return TextureId == o.TextureId && BigTexture == o.BigTexture;
    }
    std::size_t Hash() const;
    // Log text: id, size and whether a download was started.
    std::string ToString() const;
};

}  // namespace jigsaw
