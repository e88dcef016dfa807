// The player's own pictures: each full-size picture and its preview under <data>/mypictures/
// (puzzles/<id>, preview/<id>, JPEG) and the list of them in <data>/mypictures/pictures.json (id,
// title, size), written whole and atomically after every change. The picture cache reads these files
// in place of downloads; the catalogue shows them as the "My pictures" category.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/catalogue/RemoteTexturesConfigs.h"

namespace jigsaw {

class CatalogueDescriptors;
class PuzzleModel;

struct MyPicture {
    std::string Id;
    std::string Title;
    int Width = 0;
    int Height = 0;
};

class MyPicturesLibrary {
public:
    // The category's id, which is also its title's key in the "Categories" string table.
    static constexpr std::string_view CategoryId = "My pictures";
    static constexpr std::string_view FolderName = "mypictures";
    static constexpr std::string_view ListFileName = "pictures.json";

    // The library of the current data folder, read on first use and again when the folder changes.
    static MyPicturesLibrary& Shared();

    // Reads the list of folder (an absent list is an empty library; a broken one is logged, kept
    // aside as pictures.json.broken and read as empty, so the next import does not overwrite it).
    void Load(std::string folder);
    const std::string& Folder() const { return _folder; }
    const std::vector<MyPicture>& Pictures() const { return _pictures; }
    const MyPicture* Find(std::string_view id) const;
    bool Contains(std::string_view id) const { return Find(id) != nullptr; }
    // <folder>/puzzles/<id> or <folder>/preview/<id>.
    std::string PicturePath(std::string_view id, bool isBig) const;
    // Where the picture cache finds id: a picture of the library, or the category's cover (the
    // latest picture's preview); empty for any other id.
    std::string FileFor(std::string_view id, bool isBig) const;

    // Appends a picture whose files are written and saves the list; false with the reason when the
    // list cannot be written (the picture is then not added).
    bool Add(MyPicture picture, std::string& error);

    // The category of every picture, or none when there are none.
    std::optional<RemoteCategoryTextures> Category() const;
    // Shows the pictures in the catalogue: the descriptors get the category; lists the model has
    // built already get it too (the category after "All puzzles", the pictures in the main list).
    void Publish(CatalogueDescriptors& descriptors, PuzzleModel& model) const;

private:
    std::string ListPath() const;
    bool Save(const std::vector<MyPicture>& pictures, std::string& error) const;

    std::string _folder;
    std::vector<MyPicture> _pictures;
};

}  // namespace jigsaw
