// A helmet over an enemy's head: the first bullet that strikes it breaks it into falling pieces, and that
// bullet goes no further (the head takes no hit from it).
#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Rigidbody;
}

namespace LevelGame::Enemies {

class Helmet : public engine::Component {
public:
    std::vector<engine::Ref<engine::Rigidbody>> rbList; // the pieces

private:
    bool _isBreak = false;

protected:
    void OnCollisionEnter(const engine::Collision& collision) override;

public:
    bool IsBroken() const { return _isBreak; }
    void Break();
};

} // namespace LevelGame::Enemies
