#pragma once

namespace Pool {

// A reusable scene object: free while inactive; deactivating it gives it back to its pool.
class IPoolElement {
public:
    virtual ~IPoolElement() = default;

    virtual bool IsActive() const = 0;
    virtual void Activate()       = 0;
    virtual void Deactivate()     = 0;
};

} // namespace Pool
