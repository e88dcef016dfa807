// The texts of the game's screens, kept as tab-separated sheets in tools/strings/ (one file per area
// of the game): a row is `key<TAB>English<TAB>German`; blank lines and lines starting with '#' are
// skipped. Every sheet of the folder is read, in name order, into one table per language.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace jigsaw::tools {

class StringSheets {
public:
    struct Entry {
        std::string english;
        std::string german;
    };

    // Reads every *.tsv of the folder. A row with other than three columns, an empty text or a key
    // already given (in this or another sheet) is an error naming the file and line; errors collect
    // in `errors` and leave the row out.
    static StringSheets Read(const std::filesystem::path& folder, std::vector<std::string>& errors);
    // One sheet's text, `source` naming it in errors.
    void Add(const std::string& text, const std::string& source, std::vector<std::string>& errors);

    const std::map<std::string, Entry>& Entries() const { return _entries; }
    // "en" or "de"; another language throws.
    std::map<std::string, std::string> Table(const std::string& language) const;

private:
    std::map<std::string, Entry> _entries;
    std::map<std::string, std::string> _origin;  // key -> "file:line" of its first row
};

}  // namespace jigsaw::tools
