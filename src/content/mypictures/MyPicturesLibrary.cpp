/*
 * Keeps the player's own pictures as a list in memory, backed by a JSON file, and offers them to
 * the catalogue as one extra category. Shared loads the list that belongs to the current data
 * folder. Add writes the longer list to disk first and takes it over in memory only when that
 * worked. Publish hands the category to the descriptors and to those model lists that are already
 * built. The image files themselves are not touched here; only their paths are put together.
 */
#include "content/mypictures/MyPicturesLibrary.h"

#include <algorithm>
#include <exception>

#include "content/catalogue/CatalogueDescriptors.h"
#include "content/catalogue/PictureId.h"
#include "content/catalogue/PuzzleModel.h"
#include "content/config/ConfigJson.h"
#include "platform/core/Log.h"
#include "platform/files/DataFolder.h"
#include "platform/files/FileSystem.h"

namespace jigsaw {

namespace {

std::string Joined(std::string_view a, std::string_view b) { return std::string(a) + "/" + std::string(b); }

// One bad id costs only its own entry, while a document of the wrong shape is left to the
// exception handling in Load.
std::vector<MyPicture> ParseList(std::string_view text) {
    const ConfigJson::Json document = ConfigJson::Parse(text);
    ConfigJson::RequireObject(document, "my pictures list");
    std::vector<MyPicture> pictures;
    for (const ConfigJson::Json& entry : ConfigJson::Array(document, "pictures")) {
        ConfigJson::RequireObject(entry, "my picture");
        MyPicture p;
        ConfigJson::Read(entry, "id", p.Id);
        ConfigJson::Read(entry, "title", p.Title);
        ConfigJson::Read(entry, "width", p.Width);
        ConfigJson::Read(entry, "height", p.Height);
        // The id becomes the last part of a path in PicturePath, so one containing a folder
        // separator would point outside the two picture folders.
        if (!PictureId::IsPlainFileName(p.Id)) {
            Log::Warning("My pictures: entry \"{}\" skipped: the id must be a plain file name", PictureId::Printable(p.Id));
            continue;
        }
        if (p.Title.empty()) p.Title = p.Id;
        pictures.push_back(std::move(p));
    }
    return pictures;
}

}  // namespace

MyPicturesLibrary& MyPicturesLibrary::Shared() {
    static MyPicturesLibrary library;
    const std::string folder = DataFolder::PathOf(FolderName);
    // Compared on each call, so a change of data folder reloads the list, while calls for the same
    // folder cost no file access.
    if (library._folder != folder) library.Load(folder);
    return library;
}

void MyPicturesLibrary::Load(std::string folder) {
    // Has to come first, because ListPath builds on _folder.
    _folder = std::move(folder);
    _pictures.clear();
    const std::string path = ListPath();
    // No file simply means that nothing has been imported yet, so the list stays empty without an
    // error.
    if (!FileSystem::Exists(path)) return;
    Bytes bytes;
    if (const FileError read = FileSystem::ReadAll(path, bytes); !read.IsOk()) {
        Log::Error("My pictures: {} cannot be read: {}", path, read.message);
        return;
    }
    try {
        // Assigned only when the whole text was parsed; an exception leaves the list empty as
        // cleared above.
        _pictures = ParseList(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    } catch (const std::exception& e) {
        // Kept for the player rather than overwritten by the next import.
        const std::string aside = path + ".broken";
        Log::Error("My pictures: {} is broken ({}); kept as {}", path, e.what(), aside);
        // The original is removed only once the copy is written, so a failed copy does not lose
        // the player's list.
        if (const FileError kept = FileSystem::WriteAtomic(aside, bytes); kept.IsOk()) FileSystem::Remove(path);
    }
}

// The pointer leads into _pictures and is good only until the next Add or Load.
const MyPicture* MyPicturesLibrary::Find(std::string_view id) const {
    const auto it = std::find_if(_pictures.begin(), _pictures.end(), [id](const MyPicture& p) { return p.Id == id; });
    return it != _pictures.end() ? &*it : nullptr;
}

std::string MyPicturesLibrary::PicturePath(std::string_view id, bool isBig) const {
    return Joined(Joined(_folder, isBig ? "puzzles" : "preview"), id);
}

// The category's own id stands for its tile and gets the preview of the picture added last,
// whatever isBig says. An unknown id gives an empty string.
std::string MyPicturesLibrary::FileFor(std::string_view id, bool isBig) const {
    if (Contains(id)) return PicturePath(id, isBig);
    if (id == CategoryId && !_pictures.empty()) return PicturePath(_pictures.back().Id, false);
    return {};
}

std::string MyPicturesLibrary::ListPath() const { return Joined(_folder, ListFileName); }

// Works on a copy, so when saving fails the list in memory still matches the file and error holds
// the reason.
bool MyPicturesLibrary::Add(MyPicture picture, std::string& error) {
    std::vector<MyPicture> next = _pictures;
    next.push_back(std::move(picture));
    if (!Save(next, error)) return false;
    _pictures = std::move(next);
    return true;
}

bool MyPicturesLibrary::Save(const std::vector<MyPicture>& pictures, std::string& error) const {
    ConfigJson::Json list = ConfigJson::Json::array();
    for (const MyPicture& p : pictures) {
        ConfigJson::Json entry = ConfigJson::Object();
        ConfigJson::Write(entry, "id", p.Id);
        ConfigJson::Write(entry, "title", p.Title);
        ConfigJson::Write(entry, "width", p.Width);
        ConfigJson::Write(entry, "height", p.Height);
        list.push_back(std::move(entry));
    }
    ConfigJson::Json document = ConfigJson::Object();
    ConfigJson::Write(document, "pictures", list);
    const std::string text = document.dump(2) + "\n";
    // The folder may not exist before the first import, and the list file is written into it.
    if (const FileError made = FileSystem::CreateFolders(_folder); !made.IsOk()) {
        error = made.message;
        return false;
    }
    if (const FileError written = FileSystem::WriteAtomic(ListPath(), Bytes(text.begin(), text.end())); !written.IsOk()) {
        error = written.message;
        return false;
    }
    return true;
}

// An empty library gives no category at all rather than an empty one.
std::optional<RemoteCategoryTextures> MyPicturesLibrary::Category() const {
    if (_pictures.empty()) return std::nullopt;
    RemoteCategoryTextures category;
    category.Id = std::string(CategoryId);
    category.CategoryName = std::string(CategoryId);
    for (const MyPicture& p : _pictures) {
        RemotePuzzleTextureData entry;
        entry.Id = p.Id;
        entry.Title = p.Title;
        category.Textures.push_back(std::move(entry));
    }
    return category;
}

void MyPicturesLibrary::Publish(CatalogueDescriptors& descriptors, PuzzleModel& model) const {
    std::optional<RemoteCategoryTextures> category = Category();
    // Called with no category as well, ahead of the return, so the descriptors learn of an empty
    // library too.
    descriptors.SetOwnCategory(category);
    if (!category) return;
    // Lists not built yet take the category from the descriptors when they are.
    if (!model.data.empty()) model.UpdatePuzzleInData(category->Textures, false);
    if (model.dataCategories.empty()) return;
    const auto listed = std::find_if(model.dataCategories.begin(), model.dataCategories.end(),
                                     [](const PuzzleModel::ModelPtr& m) { return m->Name == CategoryId; });
    // Publish can run after each import; the tile is inserted only the first time.
    if (listed != model.dataCategories.end()) return;
    // Index 1 is the place right after the first category, and it is valid because an empty list
    // has already returned above.
    model.insertCategoryItem(1, std::make_shared<TextureModel>(std::string(CategoryId), std::string(CategoryId), 0, true,
                                                               TextureType::Category, false));
}

}  // namespace jigsaw
