#pragma once
#include <memory>
#include <type_traits>

#include "game/arena/Services/IService.hpp"

namespace Services {

// The service locator: one slot per service interface, a static per template instantiation, so a
// lookup is a plain read and a service is found only under the exact type it was registered as.
// The container lives for the process; registering again replaces a slot (a fresh start-up in a new
// world does exactly that).
class AllServices {
    template <class TService>
    struct Implementation {
        static inline std::shared_ptr<TService> ServiceInstance;
    };

public:
    static AllServices& Container() {
        static AllServices container;
        return container;
    }

    // The container owns the service from here on.
    template <class TService>
    void RegisterSingle(std::shared_ptr<TService> implementation) {
        static_assert(std::is_base_of_v<IService, TService>, "only services can be registered");
        Implementation<TService>::ServiceInstance = std::move(implementation);
    }

    template <class TService, class TImplementation>
    void RegisterSingle(std::unique_ptr<TImplementation> implementation) {
        RegisterSingle<TService>(std::shared_ptr<TService>(std::move(implementation)));
    }

    // For a service owned elsewhere that outlives every use of its slot (the state machine, owned by Game).
    template <class TService>
    void RegisterSingle(TService& implementation) {
        RegisterSingle<TService>(std::shared_ptr<TService>(std::shared_ptr<void>(), &implementation));
    }

    // Null when nothing was registered under TService; never throws, never creates.
    template <class TService>
    TService* Single() const {
        static_assert(std::is_base_of_v<IService, TService>, "only services can be looked up");
        return Implementation<TService>::ServiceInstance.get();
    }

private:
    AllServices() = default;
};

} // namespace Services
