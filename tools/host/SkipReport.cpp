/*
 * Turns the list of skipped files into indented text for the end of a run. Summary makes one pass
 * over the list per reason, heads each group with the wording from Describe, and appends a line
 * for files left out by extension.
 */
#include "tools/host/SkipReport.h"

#include <fmt/core.h>

#include <array>

namespace jigsaw::tools {

const char* SkipReport::Describe(SkipReason reason) {
    switch (reason) {
        case SkipReason::Unreadable: return "cannot be read";
        case SkipReason::Empty: return "empty file";
        case SkipReason::NotAPicture: return "not a JPEG or PNG picture that can be decoded";
        case SkipReason::TooSmall: return "too small for a puzzle";
    }
    // Reached only by a value outside the four enumerators.
    return "skipped";
}

std::string SkipReport::Summary(const std::vector<Skip>& skips, int otherFiles) {
    std::string text;
    if (!skips.empty()) {
        text += fmt::format("host: {} {} skipped:\n", skips.size(), skips.size() == 1 ? "file" : "files");
        // This array sets the order of the groups; a reason missing from it would count in the
        // headline but get no group.
        constexpr std::array reasons{SkipReason::Unreadable, SkipReason::Empty, SkipReason::NotAPicture, SkipReason::TooSmall};
        for (const SkipReason reason : reasons) {
            std::vector<const Skip*> group;
            for (const Skip& s : skips)
                if (s.reason == reason) group.push_back(&s);
            if (group.empty()) continue;
            text += fmt::format("  {} ({}):\n", Describe(reason), group.size());
            for (std::size_t i = 0; i < group.size() && i < NamesPerReason; ++i) {
                text += "    " + group[i]->file;
                if (!group[i]->detail.empty()) text += " (" + group[i]->detail + ")";
                text += "\n";
            }
            // With 13 files for one reason, ten are named and this line reports 3 more.
            if (group.size() > NamesPerReason) text += fmt::format("    ... and {} more\n", group.size() - NamesPerReason);
        }
    }
    // Independent of the skips, so it can be the only line of the summary.
    if (otherFiles > 0)
        text += fmt::format("host: {} other {} left out (only .jpg, .jpeg and .png are read)\n", otherFiles,
                            otherFiles == 1 ? "file" : "files");
    return text;
}

}  // namespace jigsaw::tools
