// The game's check of a fetched remote configuration document, before it replaces the last good one.
// A document that brings its own picture catalogue ("puzzlesConfig") must parse, pass the catalogue
// validation, and its host must hold the first picture's preview where the catalogue says: folders
// that point nowhere leave no puzzle playable. A host that cannot be reached decides nothing (the
// document passes; its pictures wait for the host like any other).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/remote/RemoteConfig.h"

namespace jigsaw {

class HttpClient;
struct HttpResponse;

class RemoteDocumentCheck {
public:
    static constexpr const char* CatalogueKey = "puzzlesConfig";

    RemoteDocumentCheck();
    ~RemoteDocumentCheck();

    // done("") accepts; any other text is why the document is refused. done runs on the main thread,
    // at once or when the preview request ends.
    void Check(const RemoteConfig::Entries& entries, std::function<void(std::string)> done);
    // Drops a check in flight without answering it.
    void Reset();

private:
    static std::string JudgePreview(const HttpResponse& response);

    std::unique_ptr<HttpClient> _http;
};

}  // namespace jigsaw
