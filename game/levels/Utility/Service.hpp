// A start-up component of the level game that the scene initialises once.
#pragma once
#include "engine/core/Component.hpp"

namespace LevelGame::Utility {

class Service : public engine::Component {
public:
    virtual void Init() = 0;
};

} // namespace LevelGame::Utility
