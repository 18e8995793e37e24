#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Prefab.hpp"

namespace engine {

// Prefabs and assets by resource path ("Prefabs/Player", "StaticData/Weapons/Pistol"). Prefabs are
// registered builders; text assets are JSON files under the asset root, or texts registered in
// memory (which win over files, so tests can supply their own).
class Resources {
public:
    static void          RegisterPrefab(Prefab prefab);
    static bool          HasPrefab(const std::string& path);
    static const Prefab& GetPrefab(const std::string& path); // throws when missing

    static void                  SetAssetRoot(std::filesystem::path root);
    static std::filesystem::path assetRoot();
    static void                  RegisterText(const std::string& path, std::string text);
    static void                  ForgetRegisteredTexts();
    static bool                  HasText(const std::string& path);
    static std::string           LoadText(const std::string& path); // throws when missing
    // Paths of every asset directly in a folder, sorted.
    static std::vector<std::string> ListAssets(const std::string& folder);

    template <class T> static T Load(const std::string& path);
    // The same, read and parsed once and then kept until the asset root or a registered text changes:
    // for builders that make many copies from one asset. Not for assets the game writes.
    template <class T> static const T& LoadShared(const std::string& path);
    static std::uint64_t generation(); // changes with SetAssetRoot, RegisterText and ForgetRegisteredTexts
    template <class T> static std::vector<T> LoadAll(const std::string& folder);
};

} // namespace engine

#include "engine/storage/Json.hpp"

namespace engine {
template <class T>
T Resources::Load(const std::string& path) {
    try {
        return FromJsonText<T>(LoadText(path));
    } catch (const JsonError& e) {
        throw JsonError(e.Path(), e.Reason() + " (asset \"" + path + "\")");
    }
}
template <class T>
const T& Resources::LoadShared(const std::string& path) {
    static std::map<std::string, T> kept;
    static std::uint64_t            keptFor = 0;
    if (keptFor != generation()) {
        kept.clear();
        keptFor = generation();
    }
    if (auto it = kept.find(path); it != kept.end()) return it->second;
    return kept.emplace(path, Load<T>(path)).first->second;
}
template <class T>
std::vector<T> Resources::LoadAll(const std::string& folder) {
    std::vector<T> out;
    for (const std::string& path : ListAssets(folder)) out.push_back(Load<T>(path));
    return out;
}
} // namespace engine
