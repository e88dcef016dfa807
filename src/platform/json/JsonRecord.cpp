/*
 * Wraps the nlohmann parser and serializer so that malformed text comes back as an error message
 * and invalid UTF-8 is written as replacement characters.
 */
#include "platform/json/JsonRecord.h"

namespace jigsaw {

JsonResult<nlohmann::json> Json::Parse(std::string_view text) {
    JsonResult<nlohmann::json> r;
    try {
        r.value = nlohmann::json::parse(text.begin(), text.end());
        r.ok = true;
    } catch (const nlohmann::json::exception& e) {
        r.error = e.what();
    }
    return r;
}

std::string Json::Dump(const nlohmann::json& j, int indent) {
    return j.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace jigsaw
