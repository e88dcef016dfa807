// config/: configuration documents that arrive as JSON texts (remote values with built-in
// defaults). A document that does not parse, or whose members have the wrong types, is refused
// as a whole, so the caller keeps its previous or built-in value.
//
// ConfigJson is also the one JSON reader and writer of the game folders, for the records the game
// stores itself (piece orders, booster counts, the special piece); only the runtime below uses the
// JSON library directly.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace jigsaw {

class ConfigJson {
public:
    using Json = nlohmann::ordered_json;

    // Parses text and builds T with T::FromJson(const Json&); every failure is logged and sent to
    // the crash log, and gives no configuration.
    template <class T>
    static std::optional<T> TryDeserialize(std::string_view text) {
        try {
            return T::FromJson(Json::parse(text));
        } catch (const std::exception& e) {
            ReportFailure(T::TypeName, text, e.what());
            return std::nullopt;
        }
    }

    // Parses text; throws on text that is not JSON.
    static Json Parse(std::string_view text);
    // Compact text; members in the order they were set.
    static std::string Dump(const Json& value);
    // The whole numbers of a JSON array text ("[3,1,2]"), other elements skipped; nothing when the
    // text is not a JSON array.
    static std::optional<std::vector<int>> ReadIntArray(std::string_view text);
    static std::string IntArrayText(const std::vector<int>& values);

    // Writes one member; members keep the order they are written in.
    template <class V>
    static void Write(Json& object, std::string_view name, const V& value) {
        object[std::string(name)] = value;
    }
    static Json Object() { return Json::object(); }
    static bool IsNull(const Json& value) { return value.is_null(); }

    // Records the game stores itself hold integers only: unlike Read, 3.0 is refused here. Throws
    // unless value is an integer; what names it in the message.
    static std::int64_t Integer(const Json& value, std::string_view what);
    // The member, or nothing when it is absent or null. Throws unless object is a JSON object.
    static const Json* Find(const Json& object, std::string_view name);
    // Every member of an object, in document order.
    static void ForEachMember(const Json& object, const std::function<void(const std::string&, const Json&)>& visit);

    // Member readers: an absent or null member leaves the field unchanged; a member of the wrong
    // type throws, which refuses the document.
    static void Read(const Json& object, std::string_view name, std::string& field);
    static void Read(const Json& object, std::string_view name, bool& field);
    static void Read(const Json& object, std::string_view name, int& field);
    static void Read(const Json& object, std::string_view name, float& field);
    // The member as an array (an absent or null member is an empty array).
    static const Json& Array(const Json& object, std::string_view name);
    // Throws unless value is a JSON object.
    static void RequireObject(const Json& value, std::string_view what);

private:
    static void ReportFailure(std::string_view typeName, std::string_view text, std::string_view message);
};

}  // namespace jigsaw
