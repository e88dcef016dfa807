// Base of long-lived components reached by type: Instance() returns the stored live instance or
// finds the first active one in the loaded scenes.
#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "platform/core/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneManager.h"

namespace jigsaw {

template <class T>
class MonoSingleton : public Component {
public:
    static T* Instance() {
        if (T* live = s_instance.Get(); live != nullptr && !live->IsDestroying()) return live;
        T* found = FindObjectOfType<T>();
        s_instance = found;
        return found;
    }
    static void SetInstance(T* instance) { s_instance = instance; }
    static bool IsAlive() {
        T* live = s_instance.Get();
        return live != nullptr && !live->IsDestroying();
    }

    static void LogInfo(std::string_view message) { Log::Info("{}. {}", TypeName(), message); }
    static void LogWarning(std::string_view message) { Log::Warning("{}. {}", TypeName(), message); }
    static void LogError(std::string_view message) { Log::Error("{}. {}", TypeName(), message); }

    static const std::string& TypeName() {
        static const std::string name = [] {
            int status = 0;
            std::unique_ptr<char, void (*)(void*)> demangled(
                abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
            std::string n = status == 0 ? demangled.get() : typeid(T).name();
            const size_t colon = n.rfind("::");
            return colon == std::string::npos ? n : n.substr(colon + 2);
        }();
        return name;
    }

protected:
    // Registers this component as the instance and keeps it across scene loads; a second live
    // instance destroys itself.
    bool InstanceOverride() {
        T* existing = s_instance.Get();
        if (existing != nullptr && existing != static_cast<T*>(this) && !existing->IsDestroying()) {
            LogError("An instance of this singleton already exists.");
            Destroy(*this);
            return false;
        }
        s_instance = static_cast<T*>(this);
        SceneManager::Get().DontDestroyOnLoad(GetGameObject());
        return true;
    }

private:
    static inline Ref<T> s_instance;
};

}  // namespace jigsaw
