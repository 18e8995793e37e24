#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One sound's samples: mono, signed 16-bit. Shared by every source that plays it and never changed once made.
struct AudioClip {
    std::string               Name;
    std::vector<std::int16_t> Samples;
    int                       SampleRate = 44100;

    float length() const { return SampleRate > 0 ? static_cast<float>(Samples.size()) / static_cast<float>(SampleRate) : 0.0f; }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

// Clips by name for the whole process: a game registers the clips it synthesises when it boots, and
// its components look them up. Registering a name again replaces its clip for later look-ups.
class AudioClips {
public:
    static AudioClipPtr Register(std::string name, std::vector<std::int16_t> samples, int sampleRate = 44100);
    // None, with a warning the first time, for a name nobody registered.
    static AudioClipPtr Find(std::string_view name);
    static bool         Has(std::string_view name);
};

} // namespace engine
