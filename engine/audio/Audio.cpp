/*
 * Passes sound requests to the registered backend and keeps the tallies, with all of it in one
 * process-wide state. A request is counted first and only then dropped if sound is muted, the
 * volume is zero or no backend is set, so the counts come out the same with or without a device. A
 * name is first resolved to an id and then takes the id's path; clips go by voice number and are
 * tallied by clip name.
 */
#include "engine/audio/Audio.hpp"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Log.hpp"

namespace engine {

namespace {

// Indexed by SoundId, so the order must follow the enum. Entries stay lower case without
// separators, because FromName compares them with a name folded that way.
constexpr std::array<std::string_view, SoundCount> Names{"shot", "hit", "explosion", "pickup", "click"};

struct AudioState {
    IAudioBackend*                backend = nullptr;
    float                         volume  = 1.0f;
    bool                          muted   = false;
    std::array<int, SoundCount>   counts{};
    int                           audible = 0;
    std::set<std::string, std::less<>> unknownReported;
    std::map<std::string, int, std::less<>> clipCounts;
    int                           nextVoice = 1;
};

AudioState& State() {
    static AudioState state;
    return state;
}

} // namespace

void Audio::Play(SoundId id) {
    AudioState& s = State();
    ++s.counts[static_cast<int>(id)];
    if (s.muted || s.volume <= 0.0f || s.backend == nullptr) return;
    ++s.audible;
    s.backend->Play(id, s.volume);
}

void Audio::Play(std::string_view name) {
    if (const auto id = FromName(name)) {
        Play(*id);
        return;
    }
    AudioState& s = State();
    // The insert reports true only for a new name, so a name requested every frame warns once
    // until ResetCounters empties the set.
    if (s.unknownReported.insert(std::string(name)).second)
        Log::Warning("Audio: there is no sound named \"" + std::string(name) + "\"");
}

int Audio::NewVoice() { return State().nextVoice++; }

void Audio::PlayClip(const AudioClip& clip, int voice, float sourceVolume) {
    AudioState& s = State();
    ++s.clipCounts[clip.Name];
    // The two volumes multiply: 0.5 and 0.5 play at 0.25, and a zero in either one silences the
    // clip, though it is already counted.
    const float volume = s.volume * sourceVolume;
    if (s.muted || volume <= 0.0f || s.backend == nullptr) return;
    ++s.audible;
    s.backend->PlayClip(clip, voice, volume);
}

void Audio::StopVoice(int voice) {
    if (State().backend) State().backend->StopVoice(voice);
}

int Audio::ClipPlayCount(std::string_view clipName) {
    const auto& counts = State().clipCounts;
    const auto  it     = counts.find(clipName);
    return it == counts.end() ? 0 : it->second;
}

void Audio::SetVolume(float volume) {
    // NaN would silently stick: treat it as silence.
    State().volume = volume == volume ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}
float Audio::volume() { return State().volume; }
void  Audio::SetMuted(bool muted) { State().muted = muted; }
bool  Audio::isMuted() { return State().muted; }

// The pointer is borrowed and never deleted here, so the backend must stay alive until it is
// replaced or detached.
void Audio::SetBackend(IAudioBackend* backend) { State().backend = backend; }
bool Audio::hasBackend() { return State().backend != nullptr; }

int Audio::PlayCount(SoundId id) { return State().counts[static_cast<int>(id)]; }
int Audio::TotalPlayCount() {
    int total = 0;
    for (int c : State().counts) total += c;
    return total;
}
int  Audio::AudibleCount() { return State().audible; }
void Audio::ResetCounters() {
    // The voice counter is left alone: sources keep their number for life, and starting over would
    // hand out numbers still in use.
    State().counts  = {};
    State().audible = 0;
    State().unknownReported.clear();
    State().clipCounts.clear();
}

std::optional<SoundId> Audio::FromName(std::string_view name) {
    std::string lower;
    // "Pick-Up" folds to "pickup", which matches index 3, SoundId::PickUp. The unsigned char cast
    // matters because tolower is undefined for negative char values.
    for (char c : name)
        if (c != '-' && c != '_' && c != ' ') lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (int i = 0; i < SoundCount; ++i)
        if (Names[i] == lower) return static_cast<SoundId>(i);
    return std::nullopt;
}

std::string_view Audio::NameOf(SoundId id) { return Names[static_cast<int>(id)]; }

} // namespace engine
