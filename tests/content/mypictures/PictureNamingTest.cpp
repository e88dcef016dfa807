/*
 * Takes picture paths through the naming chain: path to title, title to id stem, stem to unique
 * id. The first test feeds a table through all three steps, building each stem from the title just
 * produced. The second covers the stem's length limit and the numbering of ids that are already
 * taken.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/catalogue/PictureId.h"
#include "content/mypictures/PictureNaming.h"

namespace jigsaw {
namespace {

TEST(PictureNaming, TitlesKeepTheirLettersAndIdsReplaceOnlyWhatAPathCannotHold) {
    // Blank runs stay in the title but become one underscore in the stem, and a name of blanks
    // alone falls back to "picture". The literals split after \x9F because the following e would
    // be read as another hex digit.
    struct Case {
        const char* path;
        const char* title;
        const char* stem;
    } cases[] = {
        {"/photos/my holiday photo \xC3\xBC \xE5\x8C\x97\xE4\xBA\xAC .jpg", "my holiday photo \xC3\xBC \xE5\x8C\x97\xE4\xBA\xAC",
         "my_holiday_photo_\xC3\xBC_\xE5\x8C\x97\xE4\xBA\xAC"},
        {"  Sommer  2024\xC2\xA0.PNG", "Sommer  2024", "Sommer_2024"},
        {"a:b*c?d\"e<f>g|h.jpg", "a:b*c?d\"e<f>g|h", "a_b_c_d_e_f_g_h"},
        {"C:\\Users\\me\\Stra\xC3\x9F" "e.jpeg", "Stra\xC3\x9F" "e", "Stra\xC3\x9F" "e"},
        {"..hidden.jpg", "..hidden", "hidden"},
        {"tab\there.jpg", "tab\there", "tab_here"},
        {"\xFF\xFEok.jpg", "\xEF\xBF\xBD\xEF\xBF\xBDok", "\xEF\xBF\xBD\xEF\xBF\xBDok"},
        {"   .jpg", "picture", "picture"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string title = PictureNaming::Title(c.path);
        EXPECT_EQ(title, c.title);
        const std::string stem = PictureNaming::IdStem(title);
        EXPECT_EQ(stem, c.stem);
        EXPECT_TRUE(PictureId::IsPlainFileName(PictureNaming::UniqueId(stem, {})));
    }
}

TEST(PictureNaming, LongNamesAreCutOnACharacterAndIdsAreNumberedUntilFree) {
    std::string longTitle;
    for (int i = 0; i < 200; ++i) longTitle += "\xC3\xBC";  // ü
    const std::string stem = PictureNaming::IdStem(longTitle);
    EXPECT_LE(stem.size(), PictureNaming::MaxStemBytes);
    // Each ü takes two bytes, so an odd size could only come from a split character.
    EXPECT_EQ(stem.size() % 2, 0u) << "a character was cut in half";

    const std::set<std::string> taken{"my_beach.jpg", "my_beach_2.jpg"};
    const auto isTaken = [&taken](std::string_view id) { return taken.count(std::string(id)) != 0; };
    // The first id carries no number and the second ends in _2, so with both taken the next is _3.
    EXPECT_EQ(PictureNaming::UniqueId("beach", isTaken), "my_beach_3.jpg");
    EXPECT_EQ(PictureNaming::UniqueId("forest", isTaken), "my_forest.jpg");
}

}  // namespace
}  // namespace jigsaw
