/*
 * Keeps a process-wide table of shared clips by name, created on first use. Register stores a clip
 * and Find hands out a shared pointer to it, warning once for each missing name.
 */
#include "engine/audio/AudioClip.hpp"

#include <map>
#include <set>

#include "engine/core/Log.hpp"

namespace engine {

namespace {
struct ClipTable {
    std::map<std::string, AudioClipPtr, std::less<>> clips;
    std::set<std::string, std::less<>>               missingReported;
};
ClipTable& Table() {
    static ClipTable table;
    return table;
}
} // namespace

AudioClipPtr AudioClips::Register(std::string name, std::vector<std::int16_t> samples, int sampleRate) {
    // The name is copied here because the next line moves it into the key. A replaced clip lives
    // on while a source still holds it.
    auto clip = std::make_shared<const AudioClip>(AudioClip{name, std::move(samples), sampleRate});
    Table().clips[std::move(name)] = clip;
    return clip;
}

AudioClipPtr AudioClips::Find(std::string_view name) {
    ClipTable& table = Table();
    if (auto it = table.clips.find(name); it != table.clips.end()) return it->second;
    if (table.missingReported.insert(std::string(name)).second)
        Log::Warning("Audio: there is no clip named \"" + std::string(name) + "\"");
    return nullptr;
}

bool AudioClips::Has(std::string_view name) { return Table().clips.find(name) != Table().clips.end(); }

} // namespace engine
