#include "content/catalogue/PictureId.h"

namespace jigsaw {

bool PictureId::IsPlainFileName(std::string_view id) {
    // "." names the cache folder itself, never a file in it.
    if (id.empty() || id == "." || id.find("..") != std::string_view::npos) return false;
    for (const char c : id) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || u < 0x20 || u == 0x7f) return false;
    }
    return true;
}

std::string PictureId::Printable(std::string_view id) {
    std::string out(id);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return out;
}

}  // namespace jigsaw
