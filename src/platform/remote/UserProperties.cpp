/*
 * Holds named texts in one process-wide map and mirrors it to a JSON file. Configure sets the path
 * and replaces the map with the file's content; after that Set checks its input, changes the map
 * and hands the whole map to an asynchronous write, while Get and All read memory only. Configure
 * has to come before Set, since it clears whatever the map held.
 */
#include "platform/remote/UserProperties.h"

#include <cctype>

#include "platform/core/Log.h"
#include "platform/files/AsyncFiles.h"
#include "platform/json/JsonRecord.h"

namespace jigsaw {

namespace {

struct PropertiesState {
    std::string path;
    // The transparent comparator lets find take a string_view without building a std::string.
    std::map<std::string, std::string, std::less<>> values;
};

PropertiesState& State() {
    static PropertiesState state;
    return state;
}

bool IsValidName(std::string_view name) {
    // Emptiness is tested before name[0] is read. The cast is needed because std::isalpha is
    // undefined for negative char values.
    if (name.empty() || name.size() > 40 || !std::isalpha(static_cast<unsigned char>(name[0]))) return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

void Save() {
    const PropertiesState& s = State();
    // Before Configure and after Reset there is no path, and changes stay in memory.
    if (s.path.empty()) return;
    const std::string text = Json::Dump(nlohmann::json(s.values));
    AsyncFiles::Write(s.path, Bytes(text.begin(), text.end()), [](const FileError& e) {
        if (!e.IsOk()) Log::Error("user properties: cannot save: {}", e.message);
    });
}

}  // namespace

void UserProperties::Configure(std::string path) {
    PropertiesState& s = State();
    s.path = std::move(path);
    s.values.clear();
    Bytes bytes;
    // A missing or unreadable file leaves the map empty without a log line; text that does not
    // parse is reported below.
    if (!FileSystem::Exists(s.path) || !FileSystem::ReadAll(s.path, bytes).IsOk()) return;
    const auto r = Json::FromText<std::map<std::string, std::string>>(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (!r.IsOk()) {
        Log::Error("user properties: ignoring a broken file {}: {}", s.path, r.error);
        return;
    }
    s.values.insert(r.value.begin(), r.value.end());
}

bool UserProperties::Set(std::string_view name, std::string_view value) {
    if (!IsValidName(name) || value.size() > 100) {
        Log::Warning("user properties: ignoring '{}' = '{}' (bad name or too long)", name, value);
        return false;
    }
    auto& values = State().values;
    const auto it = values.find(name);
    if (value.empty()) {
        // Removing an absent name, like setting an equal value below, succeeds without a write.
        if (it == values.end()) return true;
        values.erase(it);
    } else if (it != values.end()) {
        if (it->second == value) return true;
        it->second = std::string(value);
    } else {
        values.emplace(std::string(name), std::string(value));
    }
    Save();
    return true;
}

std::string UserProperties::Get(std::string_view name) {
    const auto& values = State().values;
    const auto it = values.find(name);
    return it == values.end() ? std::string() : it->second;
}

const std::map<std::string, std::string, std::less<>>& UserProperties::All() { return State().values; }

void UserProperties::Reset() {
    State().path.clear();
    State().values.clear();
}

}  // namespace jigsaw
