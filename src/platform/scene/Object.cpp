/*
 * Gives every new object, copies included, its own life token and the next instance id.
 */
#include "platform/scene/Object.h"

namespace jigsaw {

namespace {
std::uint64_t g_nextInstanceId = 1;
}

Object::Object() : _life(std::make_shared<const int>(0)), _instanceId(g_nextInstanceId++) {}

Object::Object(const Object&) : Object() {}

Object::~Object() = default;

}  // namespace jigsaw
