#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {
class Animator;
}

namespace content::levels {

// Walks the showcase's character round a fixed course, so a world can be looked at in motion: it
// stands a moment on each platform, runs it, jumps to the next, cheers at the end and starts again.
// Not the game's path follower: only enough to show the character, its poses and the camera.
class ShowcaseRunner : public engine::Component {
public:
    enum class StepKind { Stand, Run, Jump };
    struct Step {
        StepKind        Kind;
        engine::Vector3 To;
        float           Seconds = 0.0f; // a stand's length
    };

private:
    engine::Ref<engine::Animator> _animator;
    std::vector<Step>             _steps;
    engine::Vector3               _start;
    engine::Vector3               _from;
    std::size_t                   _step     = 0;
    float                         _progress = 0.0f;
    float                         _cheer    = 0.0f;
    float                         _speed    = 6.0f;
    float                         _jumpTime = 0.67f;

protected:
    void Update() override;

public:
    void Setup(engine::Animator& animator, engine::Vector3 start, std::vector<Step> steps);

private:
    void Begin(std::size_t step);
    void Face(engine::Vector3 direction);
};

} // namespace content::levels
