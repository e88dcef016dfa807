/*
 * Keeps one program-wide list of plain pointers to drawable sources and hands out the visible ones
 * in draw order. It owns none of them, so a source has to unregister before it is destroyed.
 */
#include <algorithm>

#include "platform/render/RenderSource.h"

namespace jigsaw {

namespace {
// Built on first use, so a source may register at any point of start-up.
std::vector<RenderSource*>& List() {
    static std::vector<RenderSource*> sources;
    return sources;
}
}  // namespace

void RenderRegistry::Register(RenderSource* source) {
    auto& list = List();
    // Registering twice keeps one entry, so nothing is drawn twice.
    if (std::find(list.begin(), list.end(), source) == list.end()) list.push_back(source);
}

void RenderRegistry::Unregister(RenderSource* source) {
    auto& list = List();
    list.erase(std::remove(list.begin(), list.end(), source), list.end());
}

const std::vector<RenderSource*>& RenderRegistry::Sources() { return List(); }

void RenderRegistry::CollectSorted(std::vector<RenderSource*>& out) {
    out.clear();
    for (RenderSource* s : List()) {
        if (s->IsVisible()) out.push_back(s);
    }
    // Creation order makes the key total, so a plain sort is stable enough and allocates nothing.
    std::sort(out.begin(), out.end(), [](const RenderSource* a, const RenderSource* b) {
        if (a->SortingOrder() != b->SortingOrder()) return a->SortingOrder() < b->SortingOrder();
        // The larger depth sorts first, so nearer sources cover it.
        if (a->SortingDepth() != b->SortingDepth()) return a->SortingDepth() > b->SortingDepth();
        return a->CreationOrder() < b->CreationOrder();
    });
}

}  // namespace jigsaw
