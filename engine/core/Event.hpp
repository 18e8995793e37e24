#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Identifies one subscription so that it can be removed again.
using SubscriptionId = std::uint64_t;

// A multicast callback list. A raise calls the listeners that were subscribed when it began, in
// subscription order; listeners may subscribe or unsubscribe (themselves or others) while it runs.
// The list is copied on write, so raising allocates nothing.
template <class... Args>
class Event {
    struct Listener {
        SubscriptionId Id;
        const void*    Owner;
        const void*    Key;
        std::function<void(Args...)> Call;
    };
    using List = std::vector<Listener>;

    std::shared_ptr<const List> _listeners = std::make_shared<const List>();
    SubscriptionId              _nextId    = 1;

public:
    Event() = default;
    Event(const Event&)            = delete;
    Event& operator=(const Event&) = delete;

    SubscriptionId Subscribe(std::function<void(Args...)> call) {
        return Add(nullptr, nullptr, std::move(call));
    }

    // Subscribes a member function; the same pair can be removed with Unsubscribe(object, method).
    template <class T, class Method>
    SubscriptionId Subscribe(T* object, Method method) {
        return Add(object, MethodKey(method), [object, method](Args... args) { (object->*method)(args...); });
    }

    void Unsubscribe(SubscriptionId id) {
        RemoveIf([id](const Listener& l) { return l.Id == id; });
    }

    template <class T, class Method>
    void Unsubscribe(T* object, Method method) {
        const void* key = MethodKey(method);
        RemoveIf([object, key](const Listener& l) { return l.Owner == object && l.Key == key; }, true);
    }

    // Removes every subscription made through Subscribe(object, ...).
    void UnsubscribeAll(const void* owner) {
        RemoveIf([owner](const Listener& l) { return l.Owner == owner; });
    }

    void Clear() { _listeners = std::make_shared<const List>(); }

    bool        HasListeners() const { return !_listeners->empty(); }
    std::size_t ListenerCount() const { return _listeners->size(); }

    void Raise(Args... args) const {
        std::shared_ptr<const List> snapshot = _listeners;
        for (const Listener& listener : *snapshot) listener.Call(args...);
    }

    void operator()(Args... args) const { Raise(args...); }

private:
    SubscriptionId Add(const void* owner, const void* key, std::function<void(Args...)> call) {
        auto next = std::make_shared<List>(*_listeners);
        SubscriptionId id = _nextId++;
        next->push_back(Listener{id, owner, key, std::move(call)});
        _listeners = std::move(next);
        return id;
    }

    // Like a delegate removal: drops the last matching subscription only when `lastOnly` is set.
    template <class Pred>
    void RemoveIf(Pred pred, bool lastOnly = false) {
        auto next = std::make_shared<List>(*_listeners);
        if (lastOnly) {
            for (auto it = next->rbegin(); it != next->rend(); ++it) {
                if (pred(*it)) {
                    next->erase(std::next(it).base());
                    break;
                }
            }
        } else {
            std::erase_if(*next, pred);
        }
        _listeners = std::move(next);
    }

    // One static per distinct member-function pointer value gives a stable identity for it. The table
    // is never freed: services held in static slots unsubscribe while the process exits.
    template <class Method>
    static const void* MethodKey(Method method) {
        static auto& keys = *new std::vector<std::pair<Method, std::unique_ptr<char>>>();
        for (auto& [m, key] : keys)
            if (m == method) return key.get();
        keys.emplace_back(method, std::make_unique<char>());
        return keys.back().second.get();
    }
};

} // namespace engine
