/*
 * Makes the level game's sound effects in code, with no audio files: each sound is a small set of
 * synthesizer settings, rendered to a clip and registered by name. Shots are registered under a
 * name derived from the weapon kind, the other effects under their own constants. Registration
 * does its work once and returns early after that.
 */
#include <string>
#include <utility>
#include <vector>

#include "content/levels/LevelsContent.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/SoundSynth.hpp"
#include "game/levels/Managers/SoundClips.hpp"

namespace content::levels {

namespace {

using engine::SynthVoice;
namespace Clips = LevelGame::Managers::SoundClips;

// Each weapon kind has a voice of its own: light guns snap, heavy ones boom, the future gun zaps.
std::vector<std::pair<std::string, SynthVoice>> ShotVoices() {
    // Settings left out keep the defaults of SynthVoice, and those given must stay in the order of
    // its fields, as C++ requires of designated initializers. Pitch runs from StartHz to EndHz:
    // the Pistol drops from 1100 to 220, while ColorGun and HandGrenade are the two that rise. The
    // key is what Clips::Shot turns into the clip's name, so it has to match the kind used when
    // the shot is played.
    return {
        {"Pistol", {.Seconds = 0.14f, .StartHz = 1100, .EndHz = 220, .Sweep = 30, .Drive = 0.6f, .Noise = 0.35f, .NoiseCutoff = 0.6f}},
        {"Sniper", {.Seconds = 0.45f, .StartHz = 700, .EndHz = 70, .Sweep = 14, .Drive = 0.8f, .Noise = 0.55f, .NoiseCutoff = 0.35f,
                    .Decay = 3.0f, .Gain = 0.85f}},
        {"ColorGun", {.Seconds = 0.2f, .StartHz = 500, .EndHz = 1400, .Sweep = 12, .Drive = 0.2f, .Noise = 0.05f, .WobbleHz = 30,
                      .WobbleDepth = 0.08f}},
        {"MiniGun", {.Seconds = 0.07f, .StartHz = 900, .EndHz = 300, .Sweep = 45, .Drive = 0.7f, .Noise = 0.45f, .NoiseCutoff = 0.7f,
                     .Decay = 1.5f}},
        {"FourGunWeapon", {.Seconds = 0.18f, .StartHz = 800, .EndHz = 160, .Sweep = 25, .Drive = 0.9f, .Noise = 0.4f,
                           .NoiseCutoff = 0.5f, .TremoloHz = 80}},
        {"FuturistGun", {.Seconds = 0.26f, .StartHz = 2400, .EndHz = 300, .Sweep = 16, .Drive = 0.3f, .Noise = 0.0f, .WobbleHz = 55,
                         .WobbleDepth = 0.12f}},
        {"AA12Gun", {.Seconds = 0.3f, .StartHz = 420, .EndHz = 60, .Sweep = 18, .Drive = 1.0f, .Noise = 0.7f, .NoiseCutoff = 0.25f,
                     .Decay = 2.5f, .Gain = 0.9f}},
        {"HandMiniGun", {.Seconds = 0.06f, .StartHz = 1200, .EndHz = 400, .Sweep = 55, .Drive = 0.6f, .Noise = 0.4f,
                         .NoiseCutoff = 0.8f, .Decay = 1.4f}},
        {"Gungrenad", {.Seconds = 0.22f, .StartHz = 260, .EndHz = 90, .Sweep = 20, .Drive = 0.5f, .Noise = 0.3f, .NoiseCutoff = 0.2f}},
        {"HandGrenade", {.Seconds = 0.25f, .StartHz = 180, .EndHz = 420, .Sweep = 9, .Drive = 0.0f, .Noise = 0.5f, .NoiseCutoff = 0.1f,
                         .Attack = 0.02f, .Gain = 0.5f}},
    };
}

std::vector<std::pair<std::string_view, SynthVoice>> EffectVoices() {
    // Coins starts and ends at 1568 Hz, so its step alone changes the pitch: 1568 * 1.335 is about
    // 2093 Hz. HeadHit has a ratio below one, which steps down instead.
    return {
        {Clips::Hit, {.Seconds = 0.15f, .StartHz = 260, .EndHz = 70, .Sweep = 12, .Noise = 0.3f, .NoiseCutoff = 0.4f, .Attack = 0.002f}},
        {Clips::HeadHit, {.Seconds = 0.22f, .StartHz = 340, .EndHz = 90, .Sweep = 10, .Drive = 0.4f, .Noise = 0.45f,
                          .NoiseCutoff = 0.5f, .StepAt = 0.3f, .StepRatio = 0.6f}},
        {Clips::Explosion, {.Seconds = 1.1f, .StartHz = 90, .EndHz = 40, .Sweep = 4, .Noise = 0.8f, .NoiseCutoff = 0.06f,
                            .Attack = 0.005f, .Decay = 2.2f, .Gain = 1.0f}},
        {Clips::Spring, {.Seconds = 0.5f, .StartHz = 180, .EndHz = 520, .Sweep = 6, .Drive = 0.1f, .Decay = 1.5f, .WobbleHz = 14,
                         .WobbleDepth = 0.25f, .Gain = 0.6f}},
        {Clips::Blade, {.Seconds = 0.35f, .StartHz = 3200, .EndHz = 1200, .Sweep = 6, .Noise = 0.75f, .NoiseCutoff = 0.9f,
                        .Attack = 0.06f, .Decay = 1.2f, .Gain = 0.45f}},
        {Clips::Coins, {.Seconds = 0.3f, .StartHz = 1568, .EndHz = 1568, .Attack = 0.002f, .Decay = 1.6f, .StepAt = 0.35f,
                        .StepRatio = 1.335f, .Gain = 0.5f}},
        {Clips::Click, {.Seconds = 0.05f, .StartHz = 2000, .EndHz = 1400, .Sweep = 40, .Attack = 0.001f, .Gain = 0.45f}},
    };
}

} // namespace

void RegisterSounds() {
    // Click stands for the whole set because it is the last clip registered below. If a pass
    // breaks off early, Click is still absent and the next call starts over, so it should stay
    // last in EffectVoices and be registered nowhere else.
    if (engine::AudioClips::Has(Clips::Click)) return;
    for (const auto& [kind, voice] : ShotVoices())
        engine::AudioClips::Register(Clips::Shot(kind), engine::SoundSynth::Synthesize(voice));
    for (const auto& [name, voice] : EffectVoices())
        engine::AudioClips::Register(std::string(name), engine::SoundSynth::Synthesize(voice));
}

} // namespace content::levels
