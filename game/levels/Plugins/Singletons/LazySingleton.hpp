#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/World.hpp"
#include "game/levels/Plugins/Singletons/TypeName.hpp"

namespace Plugins::Singletons {

inline constexpr const char* SingletonDestroyedWarning =
    "[Singleton] Singleton was already destroyed by quiting game. Returning null";

// A singleton made on first use. Once its instance has been destroyed it is never made again (the
// application is shutting down), and Instance answers none with a warning.
template <class T, bool Persistent = false>
class LazySingleton : public engine::Component {
    static inline bool           singletonDestroyed = false;
    static inline engine::Ref<T> instance;

protected:
    void Awake() override {
        if (!instance && !singletonDestroyed) instance = static_cast<T*>(this);
        else if (instance.Get() != this) entity().world().Destroy(*this);
    }
    void OnDestroy() override {
        if (instance.Get() != this) return;
        singletonDestroyed = true;
        instance           = nullptr;
    }

public:
    static T* Instance() {
        if (singletonDestroyed) {
            engine::Log::Warning(SingletonDestroyedWarning);
            return nullptr;
        }
        if (!instance) {
            engine::Entity& owner = engine::World::Current().CreateEntity(FullTypeName<T>());
            if constexpr (Persistent) engine::World::Current().DontDestroyOnLoad(owner);
            owner.AddComponent<T>();
        }
        return instance.Get();
    }
};

} // namespace Plugins::Singletons
