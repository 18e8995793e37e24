// A billboard of the scenery: its picture is shown when it is created.
#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace LevelGame::Environment {

class Billboard : public engine::Component {
public:
    engine::Ref<engine::Entity> materialObj;

protected:
    void Awake() override {
        if (engine::Entity* picture = materialObj.Get()) picture->SetActive(true);
    }
};

} // namespace LevelGame::Environment
