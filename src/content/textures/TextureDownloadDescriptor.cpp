/*
 * Hashes a picture request and formats it for the log.
 */
#include "content/textures/TextureDownloadDescriptor.h"

#include <functional>

#include <fmt/format.h>

namespace jigsaw {

std::size_t TextureDownloadDescriptor::Hash() const {
    // Uses the same two fields as operator==, so equal requests hash alike; the download state
    // must stay out.
    return std::hash<std::string>{}(TextureId) * 31u + (BigTexture ? 1u : 0u);
}

std::string TextureDownloadDescriptor::ToString() const {
    return "TextureId: " + TextureId + " \n " + fmt::format("{0}: {1} \n", "BigTexture", BigTexture ? "True" : "False") +
           fmt::format("{0}: {1} \n", "DownloadRequested", DownloadRequested ? "True" : "False");
}

}  // namespace jigsaw
