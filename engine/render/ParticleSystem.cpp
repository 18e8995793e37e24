/*
 * Emits, moves and retires particles on the CPU. Awake seeds the generator and may start playback;
 * after that each Update runs one Simulate step, which ages and compacts the live particles, then
 * emits what the rate owes, then checks whether the stop action is due. Particles sit in one
 * vector in emission order, and Emit holds it to the limit.
 */
#include "engine/render/ParticleSystem.hpp"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Entity.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/render/RenderRegistry.hpp"

namespace engine {

namespace {
constexpr float Gravity = 9.81f;
} // namespace

void ParticleSystem::Awake() {
    // Seeding comes before Play, because the burst already draws random numbers. A seed set
    // earlier is kept.
    if (!_seeded) SetSeed(RenderRegistry::Current().NextParticleSeed());
    _particles.reserve(static_cast<std::size_t>(_maxParticles));
    if (_playOnAwake) Play();
}

void ParticleSystem::OnEnable() { RenderRegistry::Current().Add(*this); }

void ParticleSystem::OnDisable() {
    if (RenderRegistry* registry = RenderRegistry::Existing()) registry->Remove(*this);
}

void ParticleSystem::SetStartLifetime(float seconds) {
    // Written as a negated comparison so that NaN is rejected too; Simulate divides by the
    // lifetime.
    if (!(seconds > 0.0f)) throw std::invalid_argument("Particle lifetime must be positive, got " + std::to_string(seconds));
    _startLifetime = seconds;
}

void ParticleSystem::SetMaxParticles(int count) {
    if (count < 0) throw std::invalid_argument("Particle limit must not be negative, got " + std::to_string(count));
    _maxParticles = count;
    // Survivors keep their emission order, so shrinking drops the newest particles.
    if (static_cast<int>(_particles.size()) > count) _particles.resize(static_cast<std::size_t>(count));
    _particles.reserve(static_cast<std::size_t>(count));
}

void ParticleSystem::Play() {
    _playing  = true;
    _playTime = 0.0f;
    _emitDebt = 0.0f;
    // Lets the stop action fire once for this run; particles still alive from an earlier run are
    // kept.
    _stopArmed = true;
    if (_burstCount > 0) Emit(_burstCount);
}

void ParticleSystem::Stop() { _playing = false; }

float ParticleSystem::NextFloat01() {
    // xorshift64*: small, fast and the same everywhere.
    _rng ^= _rng >> 12;
    _rng ^= _rng << 25;
    _rng ^= _rng >> 27;
    const std::uint64_t bits = _rng * 2685821657736338717ull;
    // The top 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
    return static_cast<float>(bits >> 40) / static_cast<float>(1ull << 24);
}

void ParticleSystem::Emit(int count) {
    const Transform& t        = transform();
    const Vector3    origin   = t.position();
    const Quaternion rotation = t.rotation();
    const float      cone     = Mathf::Clamp(_coneAngle, 0.0f, 180.0f) * Mathf::Deg2Rad;
    for (int i = 0; i < count && static_cast<int>(_particles.size()) < _maxParticles; ++i) {
        // A direction within the cone, spread evenly over its cap.
        const float cosTheta = 1.0f - NextFloat01() * (1.0f - std::cos(cone));
        const float sinTheta = std::sqrt(Mathf::Max(0.0f, 1.0f - cosTheta * cosTheta));
        const float phi      = NextFloat01() * 2.0f * Mathf::PI;
        const Vector3 local(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);
        Particle p;
        p.Position = origin;
        p.Velocity = rotation * local * _startSpeed;
        p.Color    = _startColor;
        p.Size     = _startSize;
        p.Lifetime = _startLifetime;
        _particles.push_back(p);
    }
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f) return;
    const Vector3 gravity = Vector3(0.0f, -Gravity * _gravityModifier, 0.0f);
    std::size_t   alive   = 0;
    for (std::size_t i = 0; i < _particles.size(); ++i) {
        Particle& p = _particles[i];
        p.Age += dt;
        if (p.Age >= p.Lifetime) continue;
        p.Velocity += gravity * dt;
        p.Position += p.Velocity * dt;
        p.Color.a = _startColor.a * (1.0f - p.Age / p.Lifetime);
        // Survivors slide down over the expired in place; alive never passes i, so no unread
        // particle is overwritten.
        _particles[alive++] = p;
    }
    _particles.resize(alive);

    if (_playing) {
        _playTime += dt;
        _emitDebt += _emissionRate * dt;
        const int due = static_cast<int>(_emitDebt);
        // The fraction carries over: at 10 per second and steps of 0.0625 s the debt reaches 1.25
        // on the second step, emits one and keeps 0.25. Particles refused by the limit are not
        // owed later.
        _emitDebt -= static_cast<float>(due);
        if (due > 0) Emit(due);
        if (!_looping && _playTime >= _duration) _playing = false;
    }

    // Waits for the last particle to expire, so a stopped effect fades out before its entity is
    // disabled or destroyed.
    if (_stopArmed && !_playing && _particles.empty()) {
        _stopArmed = false;
        if (_stopAction == ParticleStopAction::Disable) entity().SetActive(false);
        else if (_stopAction == ParticleStopAction::Destroy) World::Current().Destroy(entity());
    }
}

} // namespace engine
