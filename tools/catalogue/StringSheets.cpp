/*
 * Gathers the game's texts from tab-separated sheets into one table of English and German per key.
 * Read passes each file to Add, which checks it line by line, and Table then extracts one
 * language. Problems with files and lines are collected in the error list and the work goes on, so
 * one run can report many; the caller must look at that list, because rejected lines are missing
 * from the tables.
 */
#include "tools/catalogue/StringSheets.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace jigsaw::tools {
namespace {

std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> columns;
    size_t start = 0;
    // Empty cells are kept, so a doubled tab yields an empty column that Add can report instead of
    // shifting the later ones.
    for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
        columns.push_back(line.substr(start, tab - start));
    columns.push_back(line.substr(start));
    return columns;
}

// Sheets are edited by hand: "\n" in a cell is a line break in the game.
std::string Unescape(const std::string& cell) {
    std::string out;
    out.reserve(cell.size());
    for (size_t i = 0; i < cell.size(); ++i) {
        // A backslash before another character, or at the end of the cell, stays as it is.
        if (cell[i] == '\\' && i + 1 < cell.size() && cell[i + 1] == 'n') {
            out.push_back('\n');
            ++i;
        } else {
            out.push_back(cell[i]);
        }
    }
    return out;
}

}  // namespace

StringSheets StringSheets::Read(const std::filesystem::path& folder, std::vector<std::string>& errors) {
    StringSheets sheets;
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".tsv") files.push_back(entry.path());
    if (ec) errors.push_back("cannot read the string sheets in " + folder.string() + ": " + ec.message());
    // Directory order is unspecified; sorting makes the same file win a duplicate key on every
    // run.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        if (!in) errors.push_back("cannot read " + file.string());
        sheets.Add(text.str(), file.filename().string(), errors);
    }
    return sheets;
}

void StringSheets::Add(const std::string& text, const std::string& source, std::vector<std::string>& errors) {
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        // The files are read in binary, so Windows line ends leave a carriage return that would
        // otherwise stick to the German text.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.front() == '#') continue;
        const std::string where = source + ":" + std::to_string(number);
        const auto columns = SplitTabs(line);
        if (columns.size() != 3) {
            errors.push_back(where + ": expected key, English and German separated by tabs");
            continue;
        }
        const std::string& key = columns[0];
        if (key.empty() || columns[1].empty() || columns[2].empty()) {
            errors.push_back(where + ": a key or a text is empty");
            continue;
        }
        // The first definition wins, across files too, since the origins outlive a single call.
        if (const auto it = _origin.find(key); it != _origin.end()) {
            errors.push_back(where + ": key " + key + " is already given at " + it->second);
            continue;
        }
        _origin[key] = where;
        _entries[key] = Entry{Unescape(columns[1]), Unescape(columns[2])};
    }
}

std::map<std::string, std::string> StringSheets::Table(const std::string& language) const {
    if (language != "en" && language != "de") throw std::invalid_argument("no strings for language " + language);
    std::map<std::string, std::string> table;
    for (const auto& [key, entry] : _entries) table[key] = language == "de" ? entry.german : entry.english;
    return table;
}

}  // namespace jigsaw::tools
