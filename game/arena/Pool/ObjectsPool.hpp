#pragma once
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "engine/core/Prefab.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/World.hpp"
#include "game/arena/Pool/IPoolElement.hpp"

namespace Pool {

// Reusable copies of one template, created under a container in advance and one more whenever all
// are taken. It never shrinks and never destroys: its elements die with the scene of the container,
// and the owner builds a new pool for the next scene.
template <class T>
class ObjectsPool {
    static_assert(std::is_base_of_v<engine::Component, T> && std::is_base_of_v<IPoolElement, T>,
                  "pooled elements are components that implement IPoolElement");

    engine::Prefab                 _template;
    engine::Transform*             _container;
    std::vector<engine::Ref<T>>    _poolElements; // creation order

public:
    ObjectsPool(engine::Prefab elementTemplate, int elementsCount, engine::Transform* container)
        : _template(std::move(elementTemplate)), _container(container) {
        CreatePool(elementsCount);
    }

    const std::vector<engine::Ref<T>>& PoolElements() const { return _poolElements; }

    // Always returns an active element.
    T& GetFreeElement() {
        T* element = nullptr;
        if (!HasFreeElement(element)) element = &CreateElement();
        element->Activate();
        return *element;
    }

private:
    void CreatePool(int elementsCount) {
        _poolElements.clear();
        for (int i = 0; i < elementsCount; ++i) CreateElement();
    }

    T& CreateElement() {
        engine::Entity& copy    = engine::World::Current().Instantiate(_template, _container);
        T*              element = copy.GetComponent<T>();
        if (!element) throw std::logic_error("Pool template \"" + _template.Path + "\" has no element component");
        element->Deactivate();
        _poolElements.emplace_back(element);
        return *element;
    }

    // Elements destroyed with an old scene are never handed out.
    bool HasFreeElement(T*& element) const {
        for (const engine::Ref<T>& candidate : _poolElements) {
            T* live = candidate.Get();
            if (live && !live->IsActive()) {
                element = live;
                return true;
            }
        }
        return false;
    }
};

} // namespace Pool
