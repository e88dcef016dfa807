// A multicast event. Handlers are identified by (receiver, method), so a listener can unsubscribe
// with the same pair it subscribed with. Adding or removing replaces the handler list as a whole,
// so a dispatch in progress keeps the list it started with. Handlers run synchronously in
// subscription order; a handler whose receiver object was destroyed is skipped.
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/scene/Object.h"

namespace jigsaw {

// Identity of a handler: the receiver and the member function (compared bytewise).
struct HandlerKey {
    const void* receiver = nullptr;
    std::array<unsigned char, 16> method{};

    bool operator==(const HandlerKey&) const = default;

    template <class R, class M>
    static HandlerKey Of(const R* receiver, M method) {
        static_assert(sizeof(M) <= 16, "member function pointer too large");
        HandlerKey key;
        key.receiver = receiver;
        std::memcpy(key.method.data(), &method, sizeof(M));
        return key;
    }
};

template <class... Args>
class Event {
public:
    using Function = std::function<void(Args...)>;

    // Subscribe a member function; the same pair twice runs twice.
    template <class R, class M>
    void Add(R* receiver, M method) {
        Function fn = [receiver, method](Args... args) { (receiver->*method)(args...); };
        Add(HandlerKey::Of(receiver, method), std::move(fn), LifeOf(receiver));
    }
    template <class R, class M>
    void Remove(R* receiver, M method) {
        Remove(HandlerKey::Of(receiver, method));
    }

    // Subscribe any callable under an explicit key (use the same key to remove it).
    void Add(HandlerKey key, Function fn, std::weak_ptr<const void> life = {}) {
        const bool tracksLife = !life.expired();
        auto next = std::make_shared<List>(_handlers ? *_handlers : List{});
        next->push_back({key, std::move(fn), std::move(life), tracksLife});
        _handlers = std::move(next);
    }
    // Removes the most recent occurrence of the key; nothing happens when it is not there.
    void Remove(const HandlerKey& key) {
        if (!_handlers) return;
        for (size_t i = _handlers->size(); i-- > 0;) {
            if ((*_handlers)[i].key == key) {
                auto next = std::make_shared<List>(*_handlers);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                _handlers = std::move(next);
                return;
            }
        }
    }
    void Clear() { _handlers.reset(); }

    bool IsEmpty() const { return !_handlers || _handlers->empty(); }
    size_t Count() const { return _handlers ? _handlers->size() : 0; }

    void Invoke(Args... args) const {
        if (IsEmpty()) return;
        const std::shared_ptr<const List> snapshot = _handlers;
        for (const Handler& h : *snapshot) {
            if (h.tracksLife && h.life.expired()) continue;
            h.fn(args...);
        }
    }
    void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

private:
    struct Handler {
        HandlerKey key;
        Function fn;
        std::weak_ptr<const void> life;
        bool tracksLife = false;
    };
    using List = std::vector<Handler>;

    template <class R>
    static std::weak_ptr<const void> LifeOf(const R* receiver) {
        if constexpr (std::is_base_of_v<Object, R>) {
            return receiver != nullptr ? receiver->LifeToken() : std::weak_ptr<const void>{};
        } else {
            return {};
        }
    }

    std::shared_ptr<const List> _handlers;
};

}  // namespace jigsaw
