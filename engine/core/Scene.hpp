#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.hpp"

namespace engine {

class World;
class Entity;

// What a scene builder gets: the place to create the scene's entities.
class Scene {
    World*      _world;
    std::string _name;

public:
    Scene(World& world, std::string name) : _world(&world), _name(std::move(name)) {}
    const std::string& name() const { return _name; }
    World&             world() const { return *_world; }
    Entity&            CreateEntity(std::string name);
};

using SceneBuilder = std::function<void(Scene&)>;

// The progress of an asynchronous scene load; done once the new scene is active.
class AsyncOperation {
    bool _isDone = false;

public:
    Event<> OnCompleted;

    bool  isDone() const { return _isDone; }
    float progress() const { return _isDone ? 1.0f : 0.9f; }

private:
    friend class World;
    void Complete() {
        _isDone = true;
        OnCompleted.Raise();
    }
};

} // namespace engine
