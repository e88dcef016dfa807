// Checks the labels a player sees under a UI object, as laid out: every label bound to a string-table
// key has its entry, and no text runs out of its box (its laid-out size at the size it is drawn at,
// shrunk or not, against its rectangle). In a language other than English, a label still showing an
// English text of the sheets is reported too: it was left unbound.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/scene/Transform.h"

namespace jigsaw::test {

struct LabelCheck {
    // Texts of the English table that the checked language says differently.
    std::set<std::string> foreignTexts;
    int labelsChecked = 0;

    // One line per fault, naming the label by its path under root; hidden objects are skipped.
    std::vector<std::string> Check(Transform& root);

    // The English entries of the general table whose text differs in `language` (both from the
    // generated strings files).
    static std::set<std::string> EnglishOnlyTexts(const std::string& language);
};

}  // namespace jigsaw::test
