// Bulk subscription pair of controllers that listen to the event bus.
#pragma once

namespace jigsaw {

class IController {
public:
    virtual ~IController() = default;
    virtual void AddListener() = 0;
    virtual void RemoveListener() = 0;
};

}  // namespace jigsaw
