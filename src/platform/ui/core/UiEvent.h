// A list of listeners with ids: AddListener returns an id for RemoveListener. Listeners may add or
// remove listeners while the event runs. A copied event (an Instantiate'd widget) starts without
// listeners, since they were bound to the original.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace jigsaw {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    UiEvent() = default;
    UiEvent(const UiEvent&) {}
    UiEvent& operator=(const UiEvent&) { return *this; }

    int AddListener(Listener listener) {
        const int id = _nextId++;
        _entries.push_back({id, std::make_shared<Listener>(std::move(listener))});
        return id;
    }
    void RemoveListener(int id) {
        for (auto& e : _entries) {
            if (e.id == id) e.id = 0;
        }
        Compact();
    }
    void RemoveAllListeners() {
        for (auto& e : _entries) e.id = 0;
        Compact();
    }
    int ListenerCount() const {
        int n = 0;
        for (const auto& e : _entries) n += e.id != 0;
        return n;
    }
    void Invoke(Args... args) {
        ++_depth;
        // Index loop and a held copy of the listener: the vector may grow during a call.
        for (size_t i = 0; i < _entries.size(); ++i) {
            if (_entries[i].id == 0) continue;
            const std::shared_ptr<Listener> fn = _entries[i].fn;
            (*fn)(args...);
        }
        --_depth;
        Compact();
    }

private:
    struct Entry {
        int id;
        std::shared_ptr<Listener> fn;
    };
    void Compact() {
        if (_depth > 0) return;
        std::erase_if(_entries, [](const Entry& e) { return e.id == 0; });
    }

    std::vector<Entry> _entries;
    int _nextId = 1;
    int _depth = 0;
};

}  // namespace jigsaw
