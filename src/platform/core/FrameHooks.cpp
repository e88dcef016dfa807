/*
 * Keeps one list of callbacks for both stages and runs those of the requested stage in order. Add
 * hands out a rising id that Remove looks up to erase the entry. Entries are shared and constant,
 * so Run can hold on to one while the list changes around it.
 */
#include "platform/core/FrameHooks.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/core/Log.h"

namespace jigsaw {

namespace {

struct Entry {
    int id;
    FrameHooks::Stage stage;
    FrameHooks::Hook hook;
};

// Built on first use, so a hook can be added during static initialisation of another source file.
std::vector<std::shared_ptr<const Entry>>& Entries() {
    static std::vector<std::shared_ptr<const Entry>> entries;
    return entries;
}

int g_nextId = 1;

}  // namespace

int FrameHooks::Add(Stage stage, Hook hook) {
    const int id = g_nextId++;
    Entries().push_back(std::make_shared<const Entry>(Entry{id, stage, std::move(hook)}));
    return id;
}

void FrameHooks::Remove(int id) {
    auto& e = Entries();
    e.erase(std::remove_if(e.begin(), e.end(), [id](const auto& x) { return x->id == id; }), e.end());
}

void FrameHooks::Run(Stage stage) {
    // Index loop: a hook may add or remove hooks.
    auto& e = Entries();
    // The size is read again on each turn, so a hook added for this stage during the run is still
    // reached in the same pass.
    for (size_t i = 0; i < e.size(); ++i) {
        if (e[i]->stage != stage) continue;
        const std::shared_ptr<const Entry> entry = e[i];  // stays alive if the hook removes itself
        // A std::exception from one hook is logged and the loop goes on to the next.
        try {
            entry->hook();
        } catch (const std::exception& ex) {
            Log::Error("frame hook failed: {}", ex.what());
        }
    }
}

void FrameHooks::Clear() { Entries().clear(); }

}  // namespace jigsaw
