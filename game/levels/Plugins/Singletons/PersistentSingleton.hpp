/*
 * Keeps the first T to wake as the process-wide instance and marks its entity to outlive scene
 * changes. Instance only reads the reference and creates nothing, so it gives null until a T has
 * woken.
 */
#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/World.hpp"

namespace Plugins::Singletons {

// A Singleton whose instance survives scene changes.
template <class T>
class PersistentSingleton : public engine::Component {
    static inline engine::Ref<T> instance;

protected:
    void Awake() override {
        if (!instance) {
            instance = static_cast<T*>(this);
            entity().world().DontDestroyOnLoad(entity());
        } else if (instance.Get() != this) {
            // Destroys the duplicate component, not the entity that carries it.
            entity().world().Destroy(*this);
        }
    }
    void OnDestroy() override {
        // A duplicate also passes through here, and must not clear the reference to the real
        // instance.
        if (instance.Get() == this) instance = nullptr;
    }

public:
    static T* Instance() { return instance.Get(); }
};

} // namespace Plugins::Singletons
