#include "content/levels/ShowcaseRunner.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/anim/RunnerAnimator.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/math/Quaternion.hpp"

namespace content::levels {

using engine::RunnerAnimator;
using engine::Vector3;

void ShowcaseRunner::Setup(engine::Animator& animator, Vector3 start, std::vector<Step> steps) {
    _animator = engine::Ref<engine::Animator>(animator);
    _start    = start;
    _steps    = std::move(steps);
    transform().SetPosition(start);
    Begin(0);
}

void ShowcaseRunner::Begin(std::size_t step) {
    _step     = step;
    _progress = 0.0f;
    _from     = transform().position();
    engine::Animator* animator = _animator.Get();
    if (!animator) return;
    if (_step >= _steps.size()) {
        animator->SetBool(RunnerAnimator::IsRunning, false);
        animator->SetTrigger(RunnerAnimator::Win);
        _cheer = 2.6f;
        return;
    }
    const StepKind kind = _steps[_step].Kind;
    animator->SetBool(RunnerAnimator::IsRunning, kind != StepKind::Stand);
    animator->SetBool(RunnerAnimator::IsJumping, kind == StepKind::Jump);
    if (kind == StepKind::Jump) animator->SetFloat(RunnerAnimator::JumpSpeed, 1.0f / _jumpTime);
}

void ShowcaseRunner::Face(Vector3 direction) {
    direction.y = 0.0f;
    if (direction.sqrMagnitude() < 1e-6f) return;
    const auto target = engine::Quaternion::LookRotation(direction.normalized());
    transform().SetRotation(engine::Quaternion::Slerp(transform().rotation(), target, 10.0f * engine::Time::deltaTime()));
}

void ShowcaseRunner::Update() {
    const float dt = engine::Time::deltaTime();
    if (_step >= _steps.size()) {
        _cheer -= dt;
        if (_cheer > 0.0f) return;
        transform().SetPositionAndRotation(_start, engine::Quaternion::identity);
        if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(RunnerAnimator::Reset);
        Begin(0);
        return;
    }
    const Step& step = _steps[_step];
    switch (step.Kind) {
        case StepKind::Stand:
            _progress += dt;
            if (_progress >= step.Seconds) Begin(_step + 1);
            return;
        case StepKind::Run: {
            const Vector3 at = Vector3::MoveTowards(transform().position(), step.To, _speed * dt);
            Face(step.To - transform().position());
            transform().SetPosition(at);
            if ((at - step.To).magnitude() < 0.01f) Begin(_step + 1);
            return;
        }
        case StepKind::Jump: {
            _progress = engine::Mathf::Clamp01(_progress + dt / _jumpTime);
            const float   t      = _progress;
            const float   height = 1.6f + 0.5f * engine::Mathf::Max(0.0f, step.To.y - _from.y);
            const Vector3 flat   = Vector3::Lerp(_from, step.To, t);
            transform().SetPosition(flat + Vector3(0.0f, 4.0f * height * t * (1.0f - t), 0.0f));
            Face(step.To - _from);
            if (_progress >= 1.0f) Begin(_step + 1);
            return;
        }
    }
}

} // namespace content::levels
