// Weak handle to a scene object or component: reads as empty once the target is destroyed.
// Every cross-reference between game objects is a Ref; never keep a raw pointer across frames.
#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <type_traits>

#include "platform/scene/Object.h"

namespace jigsaw {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: "ref = nullptr" reads as "no object"
    Ref(T* target) : _ptr(target) {  // NOLINT: implicit from a live object
        if (target != nullptr) _life = static_cast<const Object*>(target)->LifeToken();
    }
    Ref(T& target) : Ref(&target) {}  // NOLINT
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}  // NOLINT

    T* Get() const { return _life.expired() ? nullptr : _ptr; }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    void Reset() {
        _ptr = nullptr;
        _life.reset();
    }

    // A destroyed target compares equal to none.
    template <class U>
    bool operator==(const Ref<U>& o) const {
        return static_cast<const void*>(Get()) == static_cast<const void*>(o.Get());
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* p) const { return Get() == p; }

    // Cast down to a derived component type; empty when the target is of another type.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

private:
    T& Checked() const {
        T* p = Get();
        if (p == nullptr) throw std::logic_error("access through an empty or destroyed Ref");
        return *p;
    }

    T* _ptr = nullptr;
    std::weak_ptr<const void> _life;
};

}  // namespace jigsaw
