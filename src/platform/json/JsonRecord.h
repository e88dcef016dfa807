// json/: records with explicit member names over nlohmann/json. A record type lists its members once,
//
//     void Describe(JsonRecord& r) { r.Member("unlockPuzzlePrice", UnlockPuzzlePrice).Member(...); }
//
// and Json::FromText / Json::ToText read and write it. Members missing from the text keep the
// field's value (its default); extra members are ignored; a member of the wrong type is an error.
// Parse errors come back as results: no exception leaves these helpers.
#pragma once

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace jigsaw {

// Declared ahead because the concept below names it.
class JsonRecord;

template <class T>
concept JsonDescribed = requires(T& t, JsonRecord& r) { t.Describe(r); };

// One Describe serves both directions: the constructor used sets either _source or _target, and
// Visit reads or writes accordingly. The JSON and the error string are borrowed, so they must
// outlive the record.
class JsonRecord {
public:
    // Reading from an object; errors go to error (the first one is kept).
    JsonRecord(const nlohmann::json& source, std::string path, std::string& error)
        : _source(&source), _path(std::move(path)), _error(&error) {}
    // Writing into target.
    explicit JsonRecord(nlohmann::json& target) : _target(&target) {}

    bool IsReading() const { return _source != nullptr; }

    // An optional member: absent (or null) keeps the field as it is.
    template <class V>
    JsonRecord& Member(const char* name, V& field) {
        return Visit(name, field, false);
    }
    // A required member: absent is an error.
    template <class V>
    JsonRecord& Required(const char* name, V& field) {
        return Visit(name, field, true);
    }

    // Picks the conversion from V at compile time. On failure it returns false with error set and
    // leaves out untouched, except for described types, whose earlier members may already be
    // filled in.
    template <class V>
    static bool Read(const nlohmann::json& j, V& out, const std::string& path, std::string& error);
    template <class V>
    static void Write(nlohmann::json& j, const V& value);

private:
    template <class V>
    JsonRecord& Visit(const char* name, V& field, bool required) {
        if (!IsReading()) {
            Write((*_target)[name], field);
            return *this;
        }
        // After the first error the remaining members of the chain are skipped, so its message
        // survives.
        if (!_error->empty()) return *this;
        // Error messages name the member from the root: _path "levels[2]" and name "size" give
        // "levels[2].size".
        const std::string path = _path.empty() ? std::string(name) : _path + "." + name;
        const auto it = _source->find(name);
        if (it == _source->end() || it->is_null()) {
            if (required) *_error = "member '" + path + "' is missing";
            return *this;
        }
        // Reading into a copy leaves the field as it was when the member fails. The copy starts
        // from the field rather than from V{}, so a nested record keeps its own defaults for
        // members missing from the text.
        V value = field;
        if (Read(*it, value, path, *_error)) field = std::move(value);
        return *this;
    }

    // Returns false so that Read can report and fail in one statement.
    static bool Mismatch(const nlohmann::json& j, const char* expected, const std::string& path, std::string& error) {
        error = "member '" + path + "': expected " + expected + ", got " + j.type_name();
        return false;
    }

    // A null _source means writing. _target is set only for writing, _path and _error only for
    // reading.
    const nlohmann::json* _source = nullptr;
    nlohmann::json* _target = nullptr;
    std::string _path;
    std::string* _error = nullptr;
};

// FromText fills this by position, so the order of the fields matters.
template <class T>
struct JsonResult {
    bool ok = false;
    T value{};
    std::string error;
    bool IsOk() const { return ok; }
};

class Json {
public:
    // The parser's message ("parse error at line 1, column 5: ...") on failure.
    static JsonResult<nlohmann::json> Parse(std::string_view text);

    template <class T>
    static JsonResult<T> FromJson(const nlohmann::json& j) {
        JsonResult<T> r;
        r.ok = JsonRecord::Read(j, r.value, "", r.error);
        // A record may be half filled when a later member fails; callers get plain defaults
        // instead.
        if (!r.ok) r.value = T{};
        return r;
    }
    template <class T>
    static JsonResult<T> FromText(std::string_view text) {
        JsonResult<nlohmann::json> parsed = Parse(text);
        if (!parsed.ok) return JsonResult<T>{false, T{}, std::move(parsed.error)};
        return FromJson<T>(parsed.value);
    }
    template <class T>
    static nlohmann::json ToJson(const T& value) {
        nlohmann::json j;
        JsonRecord::Write(j, value);
        return j;
    }
    // Compact by default; invalid UTF-8 in strings is replaced, never thrown.
    template <class T>
    static std::string ToText(const T& value, int indent = -1) {
        return Dump(ToJson(value), indent);
    }
    static std::string Dump(const nlohmann::json& j, int indent = -1);
};

// ---- reading and writing one value ---------------------------------------------------------

template <class V>
bool JsonRecord::Read(const nlohmann::json& j, V& out, const std::string& path, std::string& error) {
    // Tested before the integers because is_integral_v holds for bool too. A JSON 1 is not taken
    // as true.
    if constexpr (std::is_same_v<V, bool>) {
        if (!j.is_boolean()) return Mismatch(j, "a boolean", path, error);
        out = j.get<bool>();
        return true;
    } else if constexpr (std::is_integral_v<V>) {
        using Limits = std::numeric_limits<V>;
        // Tested first because is_number_integer is also true for unsigned values. The range check
        // turns 300 for an 8-bit unsigned field into an error instead of letting it wrap to 44.
        if (j.is_number_unsigned()) {
            const auto v = j.get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(Limits::max())) return Mismatch(j, "a smaller integer", path, error);
            out = static_cast<V>(v);
            return true;
        }
        if (j.is_number_integer()) {
            const auto v = j.get<std::int64_t>();
            // For an unsigned V the minimum is 0, so negative numbers fail here. The upper bound
            // is compared as unsigned because the largest uint64_t does not fit in int64_t.
            if (v < static_cast<std::int64_t>(Limits::min()) ||
                (v > 0 && static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(Limits::max())))
                return Mismatch(j, "a smaller integer", path, error);
            out = static_cast<V>(v);
            return true;
        }
        // 3.0 is an integer too; 3.5 is not.
        if (j.is_number_float()) {
            const double d = j.get<double>();
            if (d == std::floor(d) && d >= static_cast<double>(Limits::min()) && d <= static_cast<double>(Limits::max())) {
                out = static_cast<V>(d);
                return true;
            }
        }
        return Mismatch(j, "an integer", path, error);
    } else if constexpr (std::is_floating_point_v<V>) {
        if (!j.is_number()) return Mismatch(j, "a number", path, error);
        out = j.get<V>();
        return true;
    } else if constexpr (std::is_same_v<V, std::string>) {
        // std::string has value_type and push_back as well, so it must be caught before the array
        // branch.
        if (!j.is_string()) return Mismatch(j, "a string", path, error);
        out = j.get<std::string>();
        return true;
    } else if constexpr (requires { typename V::value_type; V{}.push_back(typename V::value_type{}); } &&
                         !std::is_same_v<V, std::string>) {
        if (!j.is_array()) return Mismatch(j, "an array", path, error);
        // Elements are collected aside, so one bad element leaves out unchanged. On success the
        // old contents are replaced, not appended to.
        V items;
        for (size_t i = 0; i < j.size(); ++i) {
            typename V::value_type item{};
            if (!Read(j[i], item, path + "[" + std::to_string(i) + "]", error)) return false;
            items.push_back(std::move(item));
        }
        out = std::move(items);
        return true;
    } else if constexpr (requires { typename V::mapped_type; requires std::is_same_v<typename V::key_type, std::string>; }) {
        if (!j.is_object()) return Mismatch(j, "an object", path, error);
        // Keys are data here, so none is unknown. The map is replaced whole: default entries whose
        // keys are absent from the text are lost.
        V items;
        for (auto it = j.begin(); it != j.end(); ++it) {
            typename V::mapped_type item{};
            if (!Read(it.value(), item, path.empty() ? it.key() : path + "." + it.key(), error)) return false;
            items.emplace(it.key(), std::move(item));
        }
        out = std::move(items);
        return true;
    } else if constexpr (JsonDescribed<V>) {
        if (!j.is_object()) return Mismatch(j, "an object", path, error);
        JsonRecord record(j, path, error);
        out.Describe(record);
        // Describe's result is not used, so the error string tells whether a member failed. This
        // relies on error being empty when Read starts, which Visit and FromJson ensure.
        return error.empty();
    } else {
        // The condition depends on V so that it fires only when this branch is chosen for a type.
        static_assert(sizeof(V) == 0, "no JSON form for this type: give it a Describe(JsonRecord&)");
    }
}

template <class V>
void JsonRecord::Write(nlohmann::json& j, const V& value) {
    if constexpr (std::is_arithmetic_v<V> || std::is_same_v<V, std::string>) {
        // nlohmann dumps NaN and infinity as null, so an optional member holding one reads back as
        // absent.
        j = value;
    } else if constexpr (requires { typename V::mapped_type; }) {
        // Maps have a value_type too, so they are tested before the array branch.
        j = nlohmann::json::object();
        for (const auto& [key, item] : value) Write(j[key], item);
    } else if constexpr (requires { typename V::value_type; }) {
        // Set explicitly so that an empty container is written as [] and not as null.
        j = nlohmann::json::array();
        for (const auto& item : value) Write(j.emplace_back(), item);
    } else {
        j = nlohmann::json::object();
        JsonRecord record(j);
        const_cast<V&>(value).Describe(record);  // writing only reads the fields
    }
}

}  // namespace jigsaw
