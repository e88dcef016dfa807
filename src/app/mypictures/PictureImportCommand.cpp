/*
 * Imports pictures from the command line without starting the game, printing one line per result
 * and turning the totals into an exit code.
 */
#include "app/mypictures/PictureImportCommand.h"

#include <fmt/format.h>

#include "content/mypictures/MyPicturesLibrary.h"
#include "content/mypictures/PictureImport.h"
#include "platform/files/DataFolder.h"

namespace jigsaw {

int PictureImportCommand::Run(const std::string& dataDir, const std::vector<std::string>& paths) {
    // The data folder is set before the library is asked for, so that the import works on the
    // folder given.
    if (const FileError made = DataFolder::SetRoot(dataDir); !made.IsOk()) {
        fmt::print(stderr, "--add-pictures: the data folder {} cannot be used: {}\n", dataDir, made.message);
        return 2;
    }
    MyPicturesLibrary& library = MyPicturesLibrary::Shared();
    const std::vector<PictureImportResult> results = PictureImport::ImportAll(paths, library);
    int added = 0;
    for (const PictureImportResult& r : results) {
        if (r.IsAdded()) {
            ++added;
            fmt::print("added: {} as \"{}\"\n", r.path, r.title);
        } else {
            fmt::print("not added: {}: {}\n", r.path, r.reason);
        }
    }
    fmt::print("{} of {} pictures added to My pictures in {}\n", added, results.size(), library.Folder());
    // Three added of three gives 0 and two of three gives 1. The empty check matters because 0 of
    // 0 would otherwise count as success.
    return !results.empty() && added == static_cast<int>(results.size()) ? 0 : 1;
}

}  // namespace jigsaw
