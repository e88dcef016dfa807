/*
 * Looks up a label's entry, fills in its arguments and hands the result to the Text on the same
 * object. Changes of key or arguments apply at once, while a reload of the strings is noticed by
 * comparing the stored revision with the current one.
 */
#include "platform/ui/text/LocalizedText.h"

#include <set>
#include <utility>

#include "platform/core/Log.h"
#include "platform/i18n/Localization.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/text/Text.h"

namespace jigsaw {
namespace {

// One pass, so that an argument holding "{1}" is shown as it is, never filled in turn.
std::string Fill(const std::string& text, const std::vector<std::string>& arguments) {
    if (arguments.empty()) return text;
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // "{0} of {1}" with the arguments 3 and 10 gives "3 of 10". A placeholder without an
        // argument, such as "{2}" here, is copied unchanged. Only single digits count, and the
        // bounds test comes before the characters ahead are read.
        if (text[i] == '{' && i + 2 < text.size() && text[i + 2] == '}' && text[i + 1] >= '0' && text[i + 1] <= '9') {
            const auto index = static_cast<size_t>(text[i + 1] - '0');
            if (index < arguments.size()) {
                out += arguments[index];
                i += 2;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

// One line per missing entry for the whole run, however many labels ask for it.
void ReportMissing(const std::string& table, const std::string& key) {
    static std::set<std::pair<std::string, std::string>> reported;
    if (reported.emplace(table, key).second) Log::Warning("Wrong entry name {} from table {}", key, table);
}

}  // namespace

LocalizedText& LocalizedText::Bind(Text& text, std::string key, std::string table) {
    GameObject& object = text.GetGameObject();
    LocalizedText* label = object.GetComponent<LocalizedText>();
    // A reused component keeps its earlier arguments, and they fill the new entry too.
    if (label == nullptr) label = &object.AddComponent<LocalizedText>();
    label->SetKey(std::move(key), std::move(table));
    return *label;
}

void LocalizedText::SetKey(std::string key, std::string table) {
    _key = std::move(key);
    _table = std::move(table);
    Apply();
}

void LocalizedText::SetArguments(std::vector<std::string> arguments) {
    _arguments = std::move(arguments);
    Apply();
}

std::string LocalizedText::Lookup(const std::string& table, const std::string& key,
                                  const std::vector<std::string>& arguments, bool* resolved) {
    std::string text;
    // An entry that exists but is empty counts as missing, so the key shows instead.
    const bool found = Localization::TryGetString(table, key, text) && !text.empty();
    if (resolved != nullptr) *resolved = found;
    if (!found) {
        // Without a loaded table the key is returned without a warning, since nothing can yet be
        // said about its entries.
        if (Localization::IsTableLoaded(table)) ReportMissing(table, key);
        return key;
    }
    return Fill(text, arguments);
}

void LocalizedText::OnEnable() {
    // Catches a reload that happened while the label was inactive and not updated.
    if (_revision != Localization::Revision()) Apply();
}

void LocalizedText::Update() {
    if (_revision != Localization::Revision()) Apply();
}

void LocalizedText::Apply() {
    // Recorded before the early returns, so a label without a key or a Text is not tried again
    // every frame, and the warning below does not repeat until the next reload or setter call.
    _revision = Localization::Revision();
    if (_key.empty()) return;
    Text* text = GetComponent<Text>();
    if (text == nullptr) {
        Log::Warning("localised label {} has no text", Name());
        return;
    }
    text->SetText(Lookup(_table, _key, _arguments, &_resolved));
}

}  // namespace jigsaw
