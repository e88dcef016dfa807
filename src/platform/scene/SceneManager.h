// Builds scenes by name from registered builders and swaps them at the end of a frame.
// Objects marked to survive scene loads live in a persistent scene that is never unloaded.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/scene/Scene.h"

namespace jigsaw {

// Progress of an asynchronous scene load; done once the new scene is active.
class AsyncOperation {
public:
    bool IsDone() const { return _done; }
    float Progress() const { return _done ? 1.0f : 0.9f; }
    const std::string& SceneName() const { return _sceneName; }

private:
    friend class SceneManager;
    std::string _sceneName;
    bool _done = false;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static SceneManager& Get();

    void RegisterScene(const std::string& name, Builder builder);
    bool HasScene(const std::string& name) const { return _builders.count(name) != 0; }

    // Replaces the active scene at the end of the frame; false when no such scene is registered.
    bool LoadScene(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

    Scene& ActiveScene() { return *_active; }
    Scene& PersistentScene() { return *_persistent; }
    // The root of the object's tree survives scene loads from now on.
    void DontDestroyOnLoad(GameObject& object);

    // Frame steps over the persistent and the active scene. RunUpdate runs the Update pass of both, then
    // resumes their due tasks, then updates the tweens.
    void RunUpdate();
    void RunLateUpdate();
    // Destroys what was asked for, then switches scenes when a load is pending.
    void EndFrame();

    // Unloads everything; used at shutdown and between tests.
    void Reset();

    // Called just before a scene is torn down, so owners of scene-bound work can end it.
    std::function<void(Scene& unloading)> onSceneUnloading;

private:
    SceneManager();
    void SwitchTo(const std::string& name);

    std::unordered_map<std::string, Builder> _builders;
    std::unique_ptr<Scene> _persistent;
    std::unique_ptr<Scene> _active;
    std::string _pendingLoad;
    std::shared_ptr<AsyncOperation> _pendingOperation;
};

// Finds an object by name or tag in the loaded scenes (active first).
GameObject* FindGameObject(const std::string& name);
GameObject* FindGameObjectWithTag(const std::string& tag);
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    auto& sm = SceneManager::Get();
    if (T* t = sm.ActiveScene().FindObjectOfType<T>(includeInactive)) return t;
    return sm.PersistentScene().FindObjectOfType<T>(includeInactive);
}

}  // namespace jigsaw
