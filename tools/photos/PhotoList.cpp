/*
 * Holds the fixed table of photographs and the rules for finding their files and licence texts on
 * disk. The table stores absolute paths as the packages install them, and FileOf moves such a path
 * under a chosen root only when it is asked for. PhotoSource walks the table by index to find,
 * decode and crop the pictures, and passes each entry's package name to LicenceFiles. The package
 * name constants tie the two together, because they are both a field of the entries and the key
 * that selects the licence files. The code here touches no file; it only builds strings and paths.
 */
#include "tools/photos/PhotoList.h"

namespace jigsaw::tools {
namespace {

// Licences as the copyright files name them, with the page of each.
constexpr const char* kCcBy4 = "CC-BY-4.0";
// An entry carries the licence name and its page as two separate fields, so changing the licence
// of a photo means changing both constants together.
constexpr const char* kCcBy4Url = "https://creativecommons.org/licenses/by/4.0/";
constexpr const char* kCcBySa4 = "CC-BY-SA-4.0";
constexpr const char* kCcBySa4Url = "https://creativecommons.org/licenses/by-sa/4.0/";
constexpr const char* kCcBySa3 = "CC-BY-SA-3.0";
constexpr const char* kCcBySa3Url = "https://creativecommons.org/licenses/by-sa/3.0/";
constexpr const char* kCc0 = "CC0-1.0";
constexpr const char* kCc0Url = "https://creativecommons.org/publicdomain/zero/1.0/";
constexpr const char* kGpl2 = "GPL-2+";
constexpr const char* kGpl2Url = "https://www.gnu.org/licenses/old-licenses/gpl-2.0.html";
// Each Plasma wallpaper's metadata.json says LGPLv3; the package's copyright file says GPL-2+ for
// all of it. The wallpaper's own statement is the more specific one; the credits page shows both.
constexpr const char* kLgpl3 = "LGPL-3";
constexpr const char* kLgpl3Url = "https://www.gnu.org/licenses/lgpl-3.0.html";

constexpr const char* kLomiri16 = "lomiri-wallpapers-16.04";
constexpr const char* kLomiri20 = "lomiri-wallpapers-20.04";
constexpr const char* kLomiriSource = "https://gitlab.com/ubports/development/core/lomiri-wallpapers";
constexpr const char* kPlasma = "plasma-workspace-wallpapers";
constexpr const char* kPlasmaSource = "https://invent.kde.org/plasma/plasma-workspace-wallpapers";
// One notice shared by the entries of this package, whatever their author field says; the author
// is credited separately.
constexpr const char* kPlasmaCopyright = "2014 KDE Visual Design Group (Debian: GPL-2+)";
constexpr const char* kMate = "mate-backgrounds";
constexpr const char* kMateSource = "https://git.mate-desktop.org/mate-backgrounds/";
constexpr const char* kLxqt = "lxqt-themes";
constexpr const char* kLxqtSource = "https://github.com/lxqt/lxqt-themes";
constexpr const char* kLxqtCopyright = "Copyright 2022: LXQt Project Team";

using S = PhotoSubject;

std::string Lomiri(const char* file) { return std::string("/usr/share/backgrounds/") + file; }
// A wallpaper here is a folder rather than a single file, so the argument is the folder name:
// "Path" gives /usr/share/wallpapers/Path/contents/images/2560x1600.jpg.
std::string Plasma(const char* name) { return std::string("/usr/share/wallpapers/") + name + "/contents/images/2560x1600.jpg"; }
std::string Mate(const char* file) { return std::string("/usr/share/backgrounds/mate/nature/") + file; }
std::string Lxqt(const char* file) { return std::string("/usr/share/lxqt/wallpapers/") + file; }

}  // namespace

// The table is built on the first call and lives until the program ends, so callers may keep
// references to its entries. The position of an entry matters: PhotoSource stores it as the
// variant of a picture, so inserting or reordering entries changes which photo a stored variant
// means.
const std::vector<PhotoSpec>& PhotoList::All() {
    // Authors and copyright lines as each package's copyright file (lomiri, mate), metadata.json
    // (plasma) or wallpapers/License (lxqt) gives them. Left out for too little detail (soft
    // backgrounds, fog, a dark foreground): lxqt's butterfly, appleflower, after-the-rain and fog,
    // mate's YellowFlower and lomiri's sunset.
    static const std::vector<PhotoSpec> all = {
        {"photo_mountain_meadow.jpg", kLomiri16, Lomiri("aitzgorri_by_Aitzol_Berasategi.jpg"), "Aitzgorri",
         S::Landscapes, "Aitzol Berasategi", kCcBy4, kCcBy4Url, kLomiriSource, "Aitzol Berasategi, 2018", 0.0f},
        {"photo_spaniels.jpg", kLomiri16, Lomiri("friends_by_Aitzol_Berasategi.jpg"), "Friends", S::Animals,
         "Aitzol Berasategi", kCcBy4, kCcBy4Url, kLomiriSource, "Aitzol Berasategi, 2018", -0.55f},
        {"photo_dandelions.jpg", kLomiri16, Lomiri("seeding_by_Clements_Engelhardt.jpg"), "Seeding", S::Flowers,
         "Clemens Engelhardt", kCc0, kCc0Url, kLomiriSource, "", -0.6f},
        {"photo_forest_stream.jpg", kLomiri16, Lomiri("life_by_Aitzol_Berasategi.jpg"), "Life", S::Landscapes,
         "Aitzol Berasategi", kCcBy4, kCcBy4Url, kLomiriSource, "Aitzol Berasategi, 2018", 0.0f},
        {"photo_fig_bowl.jpg", kLomiri16, Lomiri("Picture_0B_by_freespace.jpg"), "Picture 0B", S::StillLife,
         "Trevor \"Freespace\"", kCcBy4, kCcBy4Url, kLomiriSource, "Trevor \"Freespace\", 2018", 0.35f},
        {"photo_nuthatch.jpg", kLomiri20, Lomiri("Kleiber_by_Lukas_Baubkus.jpg"), "Kleiber", S::Animals,
         "Lukas Baubkus", kCcBySa3, kCcBySa3Url, kLomiriSource, "2021, Lukas Baubkus", -0.3f},
        {"photo_picos_de_europa.jpg", kLomiri16, Lomiri("picosdeeuropa_by_Aitzol_Berasategi.jpg"), "Picos de Europa",
         S::Landscapes, "Aitzol Berasategi", kCcBy4, kCcBy4Url, kLomiriSource, "Aitzol Berasategi, 2018", 0.0f},
        {"photo_dragonfly.jpg", kLomiri16, Lomiri("Dragonfly_by_Bolly.jpg"), "Dragonfly", S::Animals, "Bolly",
         kCcBySa4, kCcBySa4Url, kLomiriSource, "\"Bolly\", 2018", 0.0f},
        {"photo_wine_still_life.jpg", kLomiri16, Lomiri("Wine_by_Jakkub_Mede.jpg"), "Wine", S::StillLife, "Jakub Mede",
         kCcBy4, kCcBy4Url, kLomiriSource, "Jakub Mede, 2018", 0.0f},
        {"photo_boats_at_sunset.jpg", kPlasma, Plasma("EveningGlow"), "Evening Glow", S::Landscapes, "Ian Hex",
         kLgpl3, kLgpl3Url, kPlasmaSource, kPlasmaCopyright, 0.0f},
        {"photo_fallen_leaf.jpg", kPlasma, Plasma("FallenLeaf"), "Fallen Leaf", S::Nature, "Martin Klapetek", kLgpl3,
         kLgpl3Url, kPlasmaSource, kPlasmaCopyright, 0.8f},
        {"photo_colourful_cups.jpg", kPlasma, Plasma("ColorfulCups"), "Colorful Cups", S::StillLife, "Dmitri Popov",
         kLgpl3, kLgpl3Url, kPlasmaSource, kPlasmaCopyright, 0.0f},
        {"photo_forest_path.jpg", kPlasma, Plasma("Path"), "Path", S::Landscapes, "Risto Saukonpää", kLgpl3,
         kLgpl3Url, kPlasmaSource, kPlasmaCopyright, 0.1f},
        {"photo_moss.jpg", kPlasma, Plasma("OneStandsOut"), "One Stands Out", S::Nature, "Risto Saukonpää", kLgpl3,
         kLgpl3Url, kPlasmaSource, kPlasmaCopyright, 0.3f},
        {"photo_ladybird.jpg", kMate, Mate("LadyBird.jpg"), "Lady Bird", S::Animals, "Charles Barbin", kGpl2,
         kGpl2Url, kMateSource, "2008, Charles Barbin", 0.5f},
        {"photo_marigold.jpg", kMate, Mate("Garden.jpg"), "Garden", S::Flowers, "Charles Barbin", kGpl2, kGpl2Url,
         kMateSource, "2008, Charles Barbin", 1.0f},
        {"photo_dandelion_seeds.jpg", kMate, Mate("TwoWings.jpg"), "Two Wings", S::Flowers,
         "Charles Barbin, Hylke Bons", kGpl2, kGpl2Url, kMateSource, "2008, Charles Barbin; 2008, Hylke Bons", 0.8f},
        {"photo_wildflower_meadow.jpg", kLxqt, Lxqt("flowers.png"), "Flowers", S::Flowers, "stefonarch", kCcBySa3,
         kCcBySa3Url, kLxqtSource, kLxqtCopyright, 0.0f},
    };
    return all;
}

// Returns string literals, so the caller neither frees the result nor needs to copy it.
const char* PhotoList::SubjectName(PhotoSubject subject) {
    switch (subject) {
        case PhotoSubject::Animals: return "animals";
        case PhotoSubject::Flowers: return "flowers";
        case PhotoSubject::Landscapes: return "landscapes";
        case PhotoSubject::StillLife: return "still life";
        case PhotoSubject::Nature: return "nature";
    }
    // Reached when no case matches, such as an integer cast to PhotoSubject or a new enumerator
    // that has not been given a case above.
    return "unknown";
}

std::filesystem::path PhotoList::FileOf(const PhotoSpec& photo, const std::filesystem::path& root) {
    return root / std::filesystem::path(photo.path).relative_path();
}

std::vector<PhotoList::LicenceFile> PhotoList::LicenceFiles(const std::string& package) {
    std::vector<LicenceFile> files{{"/usr/share/doc/" + package + "/copyright", package + ".copyright"}};
    auto gnu = [&](const char* name) { files.push_back({std::string("/usr/share/common-licenses/") + name, name}); };
    // The comparison is by content, since package is a std::string. The target name is prefixed
    // with the package because the plain name License says nothing about whose it is.
    if (package == kLxqt) files.push_back({Lxqt("License"), package + ".wallpapers-License"});
    // The GNU licences are not spelled out in the copyright files; Debian keeps their texts apart.
    if (package == kPlasma) {
        gnu("LGPL-3");
        gnu("GPL-3");  // the LGPL 3 is a set of additions to the GPL 3
        gnu("GPL-2");
    }
    // GPL-2 is also listed for the Plasma package, under the same path and name, so a caller that
    // gathers files over several packages meets it twice with the same contents.
    if (package == kMate) gnu("GPL-2");
    return files;
}

}  // namespace jigsaw::tools
