#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {

struct Particle {
    Vector3 Position; // world space
    Vector3 Velocity;
    engine::Color Color;
    float   Size     = 0.1f;
    float   Age      = 0.0f;
    float   Lifetime = 1.0f;
};

enum class ParticleStopAction { None, Disable, Destroy };

// Simple billboard particles simulated in world space in Update (scaled time): emitted at the
// entity's position in a cone around its forward direction, with a rate per second and a burst
// on Play. Its own random generator keeps the game's random sequence untouched by effects.
// Particles fade their alpha over their lifetime; at most maxParticles live at once.
class ParticleSystem : public Component {
    std::vector<Particle> _particles;
    Color                 _startColor    = Color::white;
    float                 _startSpeed    = 5.0f;
    float                 _startLifetime = 1.0f;
    float                 _startSize     = 0.1f;
    float                 _emissionRate  = 10.0f; // particles per second while playing
    int                   _burstCount    = 0;     // emitted at once by Play
    float                 _duration      = 1.0f;
    bool                  _looping       = true;
    bool                  _playOnAwake   = true;
    float                 _gravityModifier = 0.0f;
    float                 _coneAngle     = 25.0f; // degrees around forward; 180 emits in every direction
    int                   _maxParticles  = 100;
    ParticleStopAction    _stopAction    = ParticleStopAction::None;
    bool                  _playing       = false;
    float                 _playTime      = 0.0f;
    float                 _emitDebt      = 0.0f;
    bool                  _stopArmed     = false; // the stop action waits for a first Play
    bool                  _seeded        = false;
    std::uint64_t         _rng           = 1;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

public:
    // Settings
    const Color&       startColor() const { return _startColor; }
    void               SetStartColor(const Color& color) { _startColor = color; }
    float              startSpeed() const { return _startSpeed; }
    void               SetStartSpeed(float speed) { _startSpeed = speed; }
    float              startLifetime() const { return _startLifetime; }
    void               SetStartLifetime(float seconds);
    float              startSize() const { return _startSize; }
    void               SetStartSize(float size) { _startSize = size; }
    float              emissionRate() const { return _emissionRate; }
    void               SetEmissionRate(float perSecond) { _emissionRate = perSecond < 0.0f ? 0.0f : perSecond; }
    int                burstCount() const { return _burstCount; }
    void               SetBurstCount(int count) { _burstCount = count < 0 ? 0 : count; }
    float              duration() const { return _duration; }
    void               SetDuration(float seconds) { _duration = seconds; }
    bool               looping() const { return _looping; }
    void               SetLooping(bool looping) { _looping = looping; }
    bool               playOnAwake() const { return _playOnAwake; }
    void               SetPlayOnAwake(bool play) { _playOnAwake = play; }
    float              gravityModifier() const { return _gravityModifier; }
    void               SetGravityModifier(float modifier) { _gravityModifier = modifier; }
    float              coneAngle() const { return _coneAngle; }
    void               SetConeAngle(float degrees) { _coneAngle = degrees; }
    int                maxParticles() const { return _maxParticles; }
    void               SetMaxParticles(int count);
    ParticleStopAction stopAction() const { return _stopAction; }
    void               SetStopAction(ParticleStopAction action) { _stopAction = action; }
    void               SetSeed(std::uint64_t seed) { _rng = seed ? seed : 1; _seeded = true; }

    // Playback
    void Play();                  // starts emitting from the beginning (with the burst)
    void Stop();                  // stops emitting; live particles run out their lives
    void Clear() { _particles.clear(); }
    void Emit(int count);         // emits now, playing or not
    bool isPlaying() const { return _playing; }
    bool isAlive() const { return _playing || !_particles.empty(); }

    int                          particleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& particles() const { return _particles; }

private:
    float NextFloat01();
    void  Simulate(float deltaTime);
};

} // namespace engine
