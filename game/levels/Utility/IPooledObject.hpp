#pragma once

namespace LevelGame {

// What a pooled object hears: once when the pool makes it, and each time it is handed out.
class IPooledObject {
public:
    virtual ~IPooledObject()     = default;
    virtual void OnObjectCreate() = 0;
    virtual void OnObjectSpawn()  = 0;
};

} // namespace LevelGame
