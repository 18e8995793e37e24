#pragma once
#include <filesystem>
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
std::vector<T> Resources::LoadAll(const std::string& folder) {
    std::vector<T> out;
    for (const std::string& path : ListAssets(folder)) out.push_back(Load<T>(path));
    return out;
}
} // namespace engine
