#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

#include "engine/ui/Text.hpp"
namespace Services::Experience {
class IExperienceService;
}

namespace UI::Elements {

// The run's experience count as a number; finds its service by itself.
class ExperienceCounter : public engine::Component {
    engine::Ref<engine::Text>                 _counter;
    Services::Experience::IExperienceService* _experienceService = nullptr;

protected:
    void Start() override;
    void OnDestroy() override;

public:
    void SetParts(engine::Text& counter) { _counter.Reset(&counter); }

private:
    void UpdateCounter();
};

} // namespace UI::Elements
