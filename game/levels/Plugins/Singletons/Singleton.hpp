#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/World.hpp"

namespace Plugins::Singletons {

// One live T per process, registered when it is created; a second copy destroys itself. Instance is
// none before the first copy exists and once it is gone.
template <class T>
class Singleton : public engine::Component {
    static inline engine::Ref<T> instance;

protected:
    void Awake() override {
        if (!instance) instance = static_cast<T*>(this);
        else if (instance.Get() != this) entity().world().Destroy(*this);
    }
    void OnDestroy() override {
        if (instance.Get() == this) instance = nullptr;
    }

public:
    static T* Instance() { return instance.Get(); }
};

} // namespace Plugins::Singletons
