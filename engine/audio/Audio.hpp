#pragma once
#include <array>
#include <optional>
#include <string_view>

namespace engine {

struct AudioClip;

// The short effects every game can ask for. Their sounds are synthesised at start: no audio files.
enum class SoundId { Shot, Hit, Explosion, PickUp, Click };
inline constexpr int SoundCount = 5;

// What plays the sounds: the windowed platform registers one; without it (headless, no device) a
// request is only counted.
class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;
    virtual void Play(SoundId id, float volume) = 0;
    // A source's clip on its own voice; stopping a voice cuts only what that voice plays.
    virtual void PlayClip(const AudioClip& /*clip*/, int /*voice*/, float /*volume*/) {}
    virtual void StopVoice(int /*voice*/) {}
};

// The games' one door to sound. Headless-safe: with no backend every call is counted and nothing plays.
class Audio {
public:
    static void Play(SoundId id);
    // By name ("shot", "hit", "explosion", "pickup", "click"); an unknown name is logged once and ignored.
    static void Play(std::string_view name);

    // Clips of audio sources (see AudioSource), each source on a voice of its own.
    static int  NewVoice();
    static void PlayClip(const AudioClip& clip, int voice, float sourceVolume);
    static void StopVoice(int voice);
    static int  ClipPlayCount(std::string_view clipName); // counted as Play is, muted or not

    static void  SetVolume(float volume); // clamped to 0..1
    static float volume();
    static void  SetMuted(bool muted);
    static bool  isMuted();

    static void SetBackend(IAudioBackend* backend); // nullptr detaches
    static bool hasBackend();

    // Counted per request, muted or not, so tests can see what the game asked for.
    static int  PlayCount(SoundId id);
    static int  TotalPlayCount();
    // Requests that reached a backend (not muted, volume above zero).
    static int  AudibleCount();
    static void ResetCounters(); // also forgets which unknown names were reported

    static std::optional<SoundId> FromName(std::string_view name);
    static std::string_view       NameOf(SoundId id);
};

} // namespace engine
