// Base of everything a scene owns: an identity and a life token that weak handles watch.
#pragma once

#include <cstdint>
#include <memory>

namespace jigsaw {

class Object {
public:
    Object();
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    std::uint64_t InstanceId() const { return _instanceId; }
    // Expires when the object is destroyed; Ref<T> reads empty from then on.
    std::weak_ptr<const void> LifeToken() const { return _life; }
    // True once Destroy has been asked for; the object goes away at the end of the frame.
    bool IsDestroying() const { return _destroying; }

protected:
    friend class Scene;
    friend class GameObject;
    void MarkDestroying() { _destroying = true; }
    // Set when the destruction is carried out at the end of the frame.
    bool IsDead() const { return _dead; }
    void MarkDead() { _dead = true; }

private:
    std::shared_ptr<const int> _life;
    std::uint64_t _instanceId;
    bool _destroying = false;
    bool _dead = false;
};

}  // namespace jigsaw
