#pragma once
#include <cassert>
#include <memory>
#include <type_traits>

#include "engine/core/Object.hpp"

namespace engine {

// A weak handle to an engine object (or to an interface it implements) that reads as null once the
// object has been destroyed at the end of a frame.
template <class T>
class Ref {
    T*                  _ptr = nullptr;
    std::weak_ptr<void> _token;

public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* ptr) { Reset(ptr); }
    Ref(T& ref) { Reset(&ref); }

    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : _ptr(other.Raw()), _token(other.Token()) {}

    void Reset(T* ptr) {
        _ptr = ptr;
        _token.reset();
        if (!ptr) return;
        const Object* object = nullptr;
        if constexpr (std::is_base_of_v<Object, T>)
            object = ptr;
        else
            object = dynamic_cast<const Object*>(ptr);
        assert(object && "Ref must point at an engine object");
        _token = object->LifeToken();
    }

    T* Get() const { return _token.expired() ? nullptr : _ptr; }
    T* operator->() const {
        T* p = Get();
        assert(p && "dereferencing a null or destroyed Ref");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }

    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* other) const { return Get() == other; }

    // For conversions between Refs; not for dereferencing.
    T*                         Raw() const { return _ptr; }
    const std::weak_ptr<void>& Token() const { return _token; }
};

template <class T, class U>
Ref<T> RefCast(const Ref<U>& from) {
    return Ref<T>(dynamic_cast<T*>(from.Get()));
}

} // namespace engine
