/*
 * Builds a picture host in a temp folder: the bundled files are copied or linked, then the
 * catalogue inside remote-config.json is rewritten to list each picture once per copy. The
 * constructor runs the whole build, and a failure it detects stops it with a message and leaves
 * the host not ready. The configuration is written last, after the links its new ids refer to.
 */
#include "bench/soak/CopiedHost.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

namespace jigsaw::soak {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Copy 0 keeps the bundled id; copy 2 of "a.jpg" becomes "copy2_a.jpg".
std::string CopyId(int copy, const std::string& id) { return copy == 0 ? id : fmt::format("copy{}_{}", copy, id); }

}  // namespace

CopiedHost::CopiedHost(const std::string& bundledHost, int copies) { _ready = Build(bundledHost, copies); }

bool CopiedHost::Build(const std::string& bundledHost, int copies) {
    const fs::path from(bundledHost);
    const fs::path to = _folder.Path();
    std::error_code ec;
    // Everything as it is, the picture folders as links to every file.
    for (const fs::directory_entry& entry : fs::directory_iterator(from, ec)) {
        if (entry.is_directory()) {
            fs::create_directories(to / entry.path().filename(), ec);
            for (const fs::directory_entry& file : fs::directory_iterator(entry.path(), ec))
                fs::create_symlink(file.path(), to / entry.path().filename() / file.path().filename(), ec);
        } else if (entry.path().filename() != "remote-config.json") {
            fs::copy_file(entry.path(), to / entry.path().filename(), ec);
        }
        if (ec) {
            _error = fmt::format("copying {}: {}", entry.path().string(), ec.message());
            return false;
        }
    }
    std::ifstream in(from / "remote-config.json");
    // With exceptions off, broken JSON comes back as a discarded value, which the is_object test
    // turns away.
    json config = json::parse(in, nullptr, false);
    if (!config.is_object() || !config["entries"].is_object() || !config["entries"]["puzzlesConfig"].is_string()) {
        _error = "the bundled remote configuration has no catalogue";
        return false;
    }
    // The catalogue is JSON text held in a string, so it is parsed separately here and dumped back
    // into a string at the end.
    json catalogue = json::parse(config["entries"]["puzzlesConfig"].get<std::string>(), nullptr, false);
    if (!catalogue.is_object() || !catalogue["textures"].is_array()) {
        _error = "the bundled catalogue has no pictures";
        return false;
    }
    const json originals = catalogue["textures"];
    json listed = json::array();
    for (int copy = 0; copy < copies; ++copy) {
        // Taken by value: a new id must not reach originals, or the next copy's id would be built
        // on it.
        for (json entry : originals) {
            const std::string id = entry.value("id", "");
            entry["id"] = CopyId(copy, id);
            listed.push_back(entry);
            // Copy 0 uses the links made by the folder loop above.
            if (copy == 0) continue;
            for (const char* folder : {"preview", "puzzles"})
                fs::create_symlink(from / folder / id, to / folder / CopyId(copy, id), ec);
            if (ec) {
                _error = fmt::format("linking a copy of {}: {}", id, ec.message());
                return false;
            }
        }
    }
    // Counted before the move below empties listed.
    _pictures = static_cast<int>(listed.size());
    catalogue["textures"] = std::move(listed);
    config["entries"]["puzzlesConfig"] = catalogue.dump(2);
    std::ofstream(to / "remote-config.json") << config.dump(2);
    return true;
}

}  // namespace jigsaw::soak
