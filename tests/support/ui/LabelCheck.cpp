/*
 * Walks the active part of a UI tree, lays out each enabled text again and describes faults as
 * lines of text. Check starts Walk at the root; the recursion is depth first and appends to one
 * shared vector, so faults come out in tree order. EnglishOnlyTexts compares two generated string
 * tables to build the set that foreignTexts is meant to hold; while that set is empty, no label is
 * reported as English.
 */
#include "support/ui/LabelCheck.h"

#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "platform/scene/GameObject.h"
#include "platform/scene/RectTransform.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/text/LocalizedText.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/text/TextLayout.h"
#include "support/GameStrings.h"

namespace jigsaw::test {

namespace {

constexpr float kSlack = 1.0f;  // canvas units of rounding

// Climbs until it meets root's parent, so root's own name opens the path: a label Title in Panel
// under root Menu gives "Menu/Panel/Title".
std::string PathOf(const Transform& t, const Transform& root) {
    std::string path = t.GetGameObject().Name();
    for (const Transform* p = t.Parent(); p != nullptr && p != root.Parent(); p = p->Parent())
        path = p->GetGameObject().Name() + "/" + path;
    return path;
}

void Walk(Transform& t, Transform& root, LabelCheck& check, std::vector<std::string>& out) {
    // An inactive object ends the walk for its whole branch, whereas a disabled Text skips only
    // its own checks and its children are still visited.
    if (!t.GetGameObject().IsActiveSelf()) return;
    if (Text* text = t.GetGameObject().GetComponent<Text>(); text != nullptr && text->IsEnabled()) {
        const std::string path = PathOf(t, root);
        const LocalizedText* bound = t.GetGameObject().GetComponent<LocalizedText>();
        if (bound != nullptr && !bound->Key().empty() && !bound->IsResolved())
            out.push_back(path + ": key " + bound->Key() + " has no entry");
        // Empty texts and icon glyphs are neither counted nor measured, but the key check above
        // has already run for them.
        if (!text->GetText().empty() && text->Face() != FontFace::Icons) {
            ++check.labelsChecked;
            if (check.foreignTexts.count(text->GetText()) > 0)
                out.push_back(path + ": still reads \"" + text->GetText() + "\" in English");
            const Vector2 box = static_cast<RectTransform&>(t).Size();
            const Canvas* canvas = text->GetCanvas();
            const float scale = canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
            const TextMetrics m = TextLayout::Layout(text->GetText(), text->FittedSettings(), scale, box.x, nullptr, nullptr);
            if (m.width > box.x + kSlack || m.height > box.y + kSlack) {
                out.push_back(path + ": \"" + text->GetText() + "\" needs " + std::to_string(m.width) + " x " +
                              std::to_string(m.height) + " in " + std::to_string(box.x) + " x " + std::to_string(box.y) +
                              " at size " + std::to_string(text->FittedFontSize()));
            }
        }
    }
    for (int i = 0; i < t.ChildCount(); ++i) Walk(t.GetChild(i), root, check, out);
}

std::map<std::string, std::string> GeneralTable(const std::string& language) {
    std::ifstream in(GameStrings::Folder() + "/" + language + ".json");
    // With exceptions switched off, a missing or malformed file parses to a discarded value, which
    // is no object, so the table comes back empty.
    const nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
    std::map<std::string, std::string> out;
    if (document.is_object() && document.contains("StringTable"))
        for (const auto& [key, value] : document["StringTable"].items()) out[key] = value.get<std::string>();
    return out;
}

}  // namespace

std::vector<std::string> LabelCheck::Check(Transform& root) {
    std::vector<std::string> out;
    // labelsChecked is not reset here, so it adds up over several calls on one LabelCheck.
    Walk(root, root, *this, out);
    return out;
}

std::set<std::string> LabelCheck::EnglishOnlyTexts(const std::string& language) {
    std::set<std::string> out;
    if (language == "en") return out;
    const auto english = GeneralTable("en");
    const auto other = GeneralTable(language);
    for (const auto& [key, text] : english) {
        const auto it = other.find(key);
        if (it != other.end() && it->second != text) out.insert(text);
    }
    return out;
}

}  // namespace jigsaw::test
