/*
 * Loads the built string tables into the process-wide Localization state and turns its
 * asynchronous load into a blocking call by pumping frames until the callback has stored a result.
 * Construction and destruction both reset that state, so two instances must not overlap.
 */
#include "support/GameStrings.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/i18n/Localization.h"
#include "support/PumpUntil.h"

namespace jigsaw::test {

std::string GameStrings::Folder() { return std::string(JIGSAW_CONTENT_DIR) + "/assets/strings"; }

GameStrings::GameStrings(const std::string& language) {
    // The reset comes first, so a language or folder left by an earlier test cannot affect this
    // load.
    Localization::Reset();
    Localization::SetStringsFolder(Folder());
    _loaded = Load(language);
}

GameStrings::~GameStrings() { Localization::Reset(); }

bool GameStrings::Load(const std::string& language) {
    Localization::SetLanguage(language);
    std::optional<TableLoadResult> result;
    Localization::LoadTableAsync("StringTable", [&](const TableLoadResult& r) { result = r; });
    // Returns early on a time-out because result is still empty and must not be dereferenced.
    if (!PumpUntil([&] { return result.has_value(); })) {
        ADD_FAILURE() << "the strings of " << language << " did not load in time";
        return false;
    }
    EXPECT_TRUE(result->ok) << result->error;
    return result->ok;
}

}  // namespace jigsaw::test
