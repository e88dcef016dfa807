/*
 * Reads and writes JSON with strict type checks on top of the JSON library. The member readers go
 * through Find, which treats null as absent, then check the type and range before they assign, so
 * a field is either untouched or holds a valid value. Failures are thrown as exceptions;
 * TryDeserialize catches them and passes them to ReportFailure, while direct callers must catch
 * them themselves. ReadIntArray instead answers unparsable text with an empty optional.
 */
#include "content/config/ConfigJson.h"

#include <fmt/format.h>

#include "platform/core/Log.h"

namespace jigsaw {

namespace {

const ConfigJson::Json* Member(const ConfigJson::Json& object, std::string_view name) {
    return ConfigJson::Find(object, name);
}

// Does not return, so the readers can convert the value straight after their check.
[[noreturn]] void WrongType(std::string_view name, std::string_view expected) {
    throw std::runtime_error(fmt::format("member \"{}\" must be {}", name, expected));
}

}  // namespace

ConfigJson::Json ConfigJson::Parse(std::string_view text) { return Json::parse(text); }

std::string ConfigJson::Dump(const Json& value) { return value.dump(); }

std::optional<std::vector<int>> ConfigJson::ReadIntArray(std::string_view text) {
    // The false argument turns off parse exceptions: bad text gives a discarded value, which is
    // not an array and so takes the same exit as valid JSON of another kind.
    const Json doc = Json::parse(text, nullptr, false);
    if (!doc.is_array()) return std::nullopt;
    std::vector<int> values;
    for (const Json& v : doc) {
        // Fractions are skipped as well as texts: [3,1.5,"x",2] gives 3 and 2.
        if (v.is_number_integer()) values.push_back(v.get<int>());
    }
    return values;
}

const ConfigJson::Json* ConfigJson::Find(const Json& object, std::string_view name) {
    RequireObject(object, "configuration");
    const auto it = object.find(name);
    if (it == object.end() || it->is_null()) return nullptr;
    // Points into the object, so it must not be used after the object is destroyed or has members
    // added or removed.
    return &*it;
}

std::int64_t ConfigJson::Integer(const Json& value, std::string_view what) {
    if (!value.is_number_integer()) throw std::runtime_error(fmt::format("{} is not an integer", what));
    return value.get<std::int64_t>();
}

void ConfigJson::ForEachMember(const Json& object, const std::function<void(const std::string&, const Json&)>& visit) {
    RequireObject(object, "configuration");
    for (const auto& [name, value] : object.items()) visit(name, value);
}

std::string ConfigJson::IntArrayText(const std::vector<int>& values) { return Json(values).dump(); }

void ConfigJson::Read(const Json& object, std::string_view name, std::string& field) {
    const Json* m = Member(object, name);
    if (m == nullptr) return;
    if (!m->is_string()) WrongType(name, "a string");
    field = m->get<std::string>();
}

void ConfigJson::Read(const Json& object, std::string_view name, bool& field) {
    const Json* m = Member(object, name);
    if (m == nullptr) return;
    // Numbers and texts are not converted: 1 or "true" is refused.
    if (!m->is_boolean()) WrongType(name, "true or false");
    field = m->get<bool>();
}

void ConfigJson::Read(const Json& object, std::string_view name, int& field) {
    const Json* m = Member(object, name);
    if (m == nullptr) return;
    // Whole numbers only, within 32 bits; 3.0 is accepted as 3.
    if (m->is_number_integer() || m->is_number_unsigned()) {
        // Unsigned values are compared as unsigned. Read as signed, 18446744073709551615 would
        // become -1 and pass the range check below.
        if (m->is_number_unsigned()) {
            if (m->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
                WrongType(name, "a 32-bit integer");
            field = static_cast<int>(m->get<std::uint64_t>());
            return;
        }
        const std::int64_t v = m->get<std::int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            WrongType(name, "a 32-bit integer");
        field = static_cast<int>(v);
        return;
    }
    if (!m->is_number_float()) WrongType(name, "an integer");
    const double value = m->get<double>();
    // 3.0 passes and 3.5 does not. The range is tested before the cast, because converting an
    // out-of-range double to int is undefined; 1e10 is refused here.
    if (std::trunc(value) != value || value < std::numeric_limits<int>::min() ||
        value > std::numeric_limits<int>::max())
        WrongType(name, "a 32-bit integer");
    field = static_cast<int>(value);
}

void ConfigJson::Read(const Json& object, std::string_view name, float& field) {
    const Json* m = Member(object, name);
    if (m == nullptr) return;
    if (!m->is_number()) WrongType(name, "a number");
    // Whole numbers are accepted too, so 1 is read as 1.0. The size is tested as a double before
    // narrowing: 1e39 exceeds the float maximum of about 3.4e38 and is refused.
    const double value = m->get<double>();
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
        WrongType(name, "a finite number");
    field = static_cast<float>(value);
}

const ConfigJson::Json& ConfigJson::Array(const Json& object, std::string_view name) {
    // Static because a reference is returned: callers can loop over it, whereas a local array
    // would be gone by then.
    static const Json empty = Json::array();
    const Json* m = Member(object, name);
    if (m == nullptr) return empty;
    if (!m->is_array()) WrongType(name, "an array");
    return *m;
}

void ConfigJson::RequireObject(const Json& value, std::string_view what) {
    if (!value.is_object()) throw std::runtime_error(fmt::format("{} must be a JSON object", what));
}

void ConfigJson::ReportFailure(std::string_view typeName, std::string_view text, std::string_view message) {
    const std::string line =
        fmt::format("Unable to deserialize config with type '{}':\n{}\n\n{}", typeName, text, message);
    // The line is passed as an argument, not as the format, since the braces of the JSON text
    // would be read as placeholders.
    Log::Error("{}", line);
    CrashReportLog::Append(line);
}

}  // namespace jigsaw
