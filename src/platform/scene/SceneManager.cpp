/*
 * Drives two scenes through each frame: the active one, replaced on every load, and a persistent
 * one that survives loads. In each step the persistent scene goes first. Loading is deferred:
 * LoadScene just records a name, and EndFrame makes the switch once pending destroys are done, so
 * no scene is replaced in the middle of an update.
 */
#include "platform/scene/SceneManager.h"

#include "platform/core/Log.h"
#include "platform/tween/TweenManager.h"

namespace jigsaw {

SceneManager& SceneManager::Get() {
    static SceneManager instance;
    return instance;
}

SceneManager::SceneManager()
    : _persistent(std::make_unique<Scene>("DontDestroyOnLoad")), _active(std::make_unique<Scene>("Empty")) {}

void SceneManager::RegisterScene(const std::string& name, Builder builder) { _builders[name] = std::move(builder); }

bool SceneManager::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("Scene '{}' couldn't be loaded because it has not been registered", name);
        return false;
    }
    // A later request in the same frame overwrites this one; the last name wins.
    _pendingLoad = name;
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->_sceneName = name;
    if (!LoadScene(name)) {
        op->_done = true;  // nothing will happen; waiters must not hang
        return op;
    }
    // The replaced request is marked done so that its waiters are released.
    if (_pendingOperation) _pendingOperation->_done = true;
    _pendingOperation = op;
    return op;
}

void SceneManager::DontDestroyOnLoad(GameObject& object) {
    // The whole tree moves, even when a child is passed in; a tree already there is left alone.
    GameObject& root = object.GetTransform().Root().GetGameObject();
    if (&root.GetScene() == _persistent.get()) return;
    _persistent->Adopt(root);
}

void SceneManager::RunUpdate() {
    _persistent->RunUpdate();
    _active->RunUpdate();
    // Then tasks, so a task sees what every Update of this frame did.
    _persistent->RunTasks();
    _active->RunTasks();
    // Then tweens, so that values set by tasks this frame are animated from.
    TweenManager::Get().Update();
}

void SceneManager::RunLateUpdate() {
    _persistent->RunLateUpdate();
    _active->RunLateUpdate();
}

void SceneManager::EndFrame() {
    _persistent->ProcessDestroyed();
    _active->ProcessDestroyed();
    if (!_pendingLoad.empty()) {
        std::string name;
        // Emptied before the switch, so a load requested by the builder or a SceneLoaded listener
        // is kept for the next EndFrame.
        name.swap(_pendingLoad);
        SwitchTo(name);
    }
}

void SceneManager::SwitchTo(const std::string& name) {
    if (onSceneUnloading) onSceneUnloading(*_active);
    // Cleared while still active, so destroy callbacks that ask for the active scene get the old
    // one.
    _active->Clear();
    _active = std::make_unique<Scene>(name);
    Log::Debug("Loading scene {}", name);
    _builders[name](*_active);
    SceneLoaded.Invoke(*_active);
    if (_pendingOperation) {
        _pendingOperation->_done = true;
        _pendingOperation.reset();
    }
}

void SceneManager::Reset() {
    if (onSceneUnloading) onSceneUnloading(*_active);
    _active->Clear();
    _persistent->Clear();
    _active = std::make_unique<Scene>("Empty");
    _persistent = std::make_unique<Scene>("DontDestroyOnLoad");
    // Dropped after both scenes are cleared, which also discards a load requested during their
    // teardown.
    _pendingLoad.clear();
    if (_pendingOperation) _pendingOperation->_done = true;
    _pendingOperation.reset();
}

GameObject* FindGameObject(const std::string& name) {
    auto& sm = SceneManager::Get();
    // The active scene is searched first, so its object hides a persistent one with the same name.
    if (GameObject* g = sm.ActiveScene().Find(name)) return g;
    return sm.PersistentScene().Find(name);
}

GameObject* FindGameObjectWithTag(const std::string& tag) {
    auto& sm = SceneManager::Get();
    if (GameObject* g = sm.ActiveScene().FindWithTag(tag)) return g;
    return sm.PersistentScene().FindWithTag(tag);
}

}  // namespace jigsaw
