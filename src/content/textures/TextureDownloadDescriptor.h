// One requested picture: its id, its size (preview or full-size) and the state of its download.
// Two descriptors are the same request when id and size match.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/net/HttpRequest.h"

namespace jigsaw {

struct TextureDownloadDescriptor {
    std::string TextureId;
    bool BigTexture = false;
    std::int64_t StartLoadingTime = 0;  // 100-ns ticks; only differences are used
    bool DownloadRequested = false;
    bool AbortRquest = false;
    HttpRequestId WebRequest = 0;  // 0: none running
    double FailedAt = -1.0;        // unscaled seconds of the last failure; < 0 when none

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
