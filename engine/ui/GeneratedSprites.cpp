/*
 * Holds generated pixels in one program-wide map, where Register writes and the lookups read.
 * Every registration gets a fresh version, so a changed number tells a reader that the pixels
 * under a name were replaced.
 */
#include "engine/ui/GeneratedSprites.hpp"

#include <map>
#include <stdexcept>

namespace engine {

namespace {
struct Entry {
    SpritePixels  Pixels;
    std::uint64_t Version = 0;
};

// The transparent comparator lets find take a string_view without building a string.
std::map<std::string, Entry, std::less<>>& Entries() {
    static std::map<std::string, Entry, std::less<>> entries;
    return entries;
}

// Counts from 1 across all names, which leaves 0 free to mean none.
std::uint64_t NextVersion() {
    static std::uint64_t version = 0;
    return ++version;
}
} // namespace

Sprite GeneratedSprites::Register(const std::string& name, SpritePixels pixels) {
    if (name.empty()) throw std::invalid_argument("A generated sprite needs a name");
    if (pixels.Width <= 0 || pixels.Height <= 0 ||
        pixels.Rgba.size() != static_cast<std::size_t>(pixels.Width) * static_cast<std::size_t>(pixels.Height) * 4)
        throw std::invalid_argument("The pixels of the generated sprite \"" + name + "\" do not match their size");
    Sprite sprite;
    sprite.Name = name;
    sprite.Size = Vector2(static_cast<float>(pixels.Width), static_cast<float>(pixels.Height));
    // The size was copied above because this moves the pixel data away.
    Entries()[name] = Entry{std::move(pixels), NextVersion()};
    return sprite;
}

const SpritePixels* GeneratedSprites::Find(std::string_view name) {
    auto it = Entries().find(name);
    return it == Entries().end() ? nullptr : &it->second.Pixels;
}

std::uint64_t GeneratedSprites::Version(std::string_view name) {
    auto it = Entries().find(name);
    return it == Entries().end() ? 0 : it->second.Version;
}

} // namespace engine
