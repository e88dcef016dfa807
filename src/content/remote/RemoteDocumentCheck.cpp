/*
 * Judges a fetched configuration document by its picture catalogue and hands the verdict to a
 * callback as text, empty for acceptance. Check does the local tests first (entry present, parses,
 * validates) and sends a request for the first picture's preview only when they pass. JudgePreview
 * then turns the answer into the verdict. The HTTP client lives as long as the object, or until
 * Reset swaps it.
 */
#include "content/remote/RemoteDocumentCheck.h"

#include "content/catalogue/CatalogueValidation.h"
#include "content/catalogue/RemoteTexturesConfigs.h"
#include "content/textures/TexturesController.h"
#include "platform/core/Log.h"
#include "platform/image/ImageCodec.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Url.h"

namespace jigsaw {

RemoteDocumentCheck::RemoteDocumentCheck() : _http(std::make_unique<HttpClient>(1)) {}
// Defined here because the header only forward-declares HttpClient, and unique_ptr needs the
// complete type to delete it.
RemoteDocumentCheck::~RemoteDocumentCheck() = default;

void RemoteDocumentCheck::Reset() { _http = std::make_unique<HttpClient>(1); }

void RemoteDocumentCheck::Check(const RemoteConfig::Entries& entries, std::function<void(std::string)> done) {
    const auto it = entries.find(CatalogueKey);
    if (it == entries.end()) return done({});
    const std::optional<RemotePuzzleTexturesConfig> puzzles =
        ConfigJson::TryDeserialize<RemotePuzzleTexturesConfig>(it->second);
    if (!puzzles) return done("its picture catalogue does not parse");
    // Must precede the request, whose address is built from the catalogue's first picture.
    if (std::string why = CatalogueValidation::Check(*puzzles); !why.empty()) return done("its picture catalogue: " + why);

    HttpRequest request;
    request.url = TexturesController::PictureUrl(*puzzles, puzzles->Textures.front().Id, false);
    request.maxBodyBytes = TexturesController::PreviewBodyCap;
    Log::Debug("remote config: checking the new catalogue's host with {}", request.url);
    _http->Send(std::move(request), [done = std::move(done)](HttpResponse& response) {
        std::string why = JudgePreview(response);
        // An empty verdict without a good response means the host's failure proved nothing, so the
        // document is still accepted.
        if (why.empty() && !response.IsOk())
            Log::Warning("remote config: the new catalogue's host did not answer ({}); taking the document", response.error);
        done(std::move(why));
    });
}

// Refused only on an answer that says the picture is not there: a 4xx status, a missing local file, or
// a body that is no picture (a web page served for every path).
std::string RemoteDocumentCheck::JudgePreview(const HttpResponse& response) {
    if (response.IsOk()) {
        ImageHeader header;
        std::string error;
        if (ImageCodec::ReadHeader(response.body, header, error)) return {};
        return "its first preview " + response.url + " is no picture (" + error + ")";
    }
    // A 404 refuses the document, while a 503 does not. A file address counts as missing on any
    // failure.
    const bool missing = (response.status >= 400 && response.status < 500) || Url::Scheme(response.url) == "file";
    if (missing) return "its first preview " + response.url + " is not on the host (" + response.error + ")";
    return {};
}

}  // namespace jigsaw
