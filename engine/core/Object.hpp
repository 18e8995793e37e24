#pragma once
#include <memory>

namespace engine {

// Base of everything the engine can destroy (entities and components). Its life token expires
// when the object is really removed, which is what turns every Ref to it null.
class Object {
    // Made when first asked for: most objects are never held by a Ref, and a prefab makes thousands.
    mutable std::shared_ptr<char> _lifeToken;
    bool                          _expired = false;

public:
    Object()                         = default;
    Object(const Object&)            = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object()                = default;

    std::weak_ptr<void> LifeToken() const {
        if (!_lifeToken && !_expired) _lifeToken = std::make_shared<char>(0);
        return _lifeToken;
    }

protected:
    // Called by the world when the object is removed; Refs turn null from here on.
    void ExpireLifeToken() {
        _expired = true;
        _lifeToken.reset();
    }
    friend class World;
};

} // namespace engine
