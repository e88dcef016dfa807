// Correspondence from originals to copies made by one Instantiate, used to repoint references.
#pragma once

#include <unordered_map>

#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"

namespace jigsaw {

class CloneMap {
public:
    void Add(const Object* original, Object* copy) { _map[original] = copy; }

    // A reference into the copied tree now names the copy; other references stay as they were.
    template <class T>
    void Remap(Ref<T>& ref) const {
        T* target = ref.Get();
        if (target == nullptr) return;
        auto it = _map.find(static_cast<const Object*>(target));
        if (it != _map.end()) ref = Ref<T>(dynamic_cast<T*>(it->second));
    }

    template <class T>
    T* Find(const T* original) const {
        auto it = _map.find(static_cast<const Object*>(original));
        return it == _map.end() ? nullptr : dynamic_cast<T*>(it->second);
    }

private:
    std::unordered_map<const Object*, Object*> _map;
};

}  // namespace jigsaw
