// Keeps a label in the player's language: the label shows the entry `key` of a string table (the
// general table "StringTable" unless told otherwise), with "{0}", "{1}"... filled from the arguments,
// and follows every reload of the strings (a change of language) while it is active. A key the table
// does not have shows as the key itself, logged once, so a gap is visible and never an empty label.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/core/UiBehaviour.h"

namespace jigsaw {

class Text;

class LocalizedText : public UiBehaviour {
public:
    static constexpr const char* kGeneralTable = "StringTable";

    // Adds (or reuses) the component on the label's object and shows the entry at once.
    static LocalizedText& Bind(Text& text, std::string key, std::string table = kGeneralTable);

    const std::string& Key() const { return _key; }
    const std::string& Table() const { return _table; }
    void SetKey(std::string key, std::string table = kGeneralTable);
    void SetArguments(std::vector<std::string> arguments);
    // False while the label shows its key because the loaded table has no such entry (or none is loaded).
    bool IsResolved() const { return _resolved; }

    // The entry with its arguments filled; the key when the table lacks it.
    static std::string Lookup(const std::string& table, const std::string& key,
                              const std::vector<std::string>& arguments, bool* resolved = nullptr);

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Apply();

    std::string _key;
    std::string _table = kGeneralTable;
    std::vector<std::string> _arguments;
    int _revision = -1;
    bool _resolved = false;
};

}  // namespace jigsaw
