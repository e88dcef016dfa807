// What the host tool left out of a folder and why, summed up at the end of a run: one group per
// reason with its count and the first files (the rest counted), so a folder of thousands of bad
// files still reads in a screenful.
#pragma once

#include <string>
#include <vector>

namespace jigsaw::tools {

enum class SkipReason { Unreadable, Empty, NotAPicture, TooSmall };

struct Skip {
    std::string file;    // the file's name in the folder
    SkipReason reason = SkipReason::NotAPicture;
    std::string detail;  // the decoder's message, the picture's size, ...
};

class SkipReport {
public:
    static constexpr int NamesPerReason = 10;

    // What a reason means, for the summary ("not a JPEG or PNG picture that can be decoded").
    static const char* Describe(SkipReason reason);
    // The summary of skips (in folder order) and of the other files left out (not .jpg, .jpeg or
    // .png); empty when nothing was left out.
    static std::string Summary(const std::vector<Skip>& skips, int otherFiles);
};

}  // namespace jigsaw::tools
