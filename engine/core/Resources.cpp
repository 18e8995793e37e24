/*
 * Keeps one process-wide registry of prefabs and in-memory texts, and reads any other text from a
 * JSON file below the asset root. Text lookups try the registry first and go to disk on a miss;
 * file contents are not stored here. Changing the root or the texts raises the generation, by
 * which LoadShared knows to drop its parsed copies.
 */
#include "engine/core/Resources.hpp"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace engine {

namespace {
struct Registry {
    std::map<std::string, Prefab>      Prefabs;
    std::map<std::string, std::string> Texts;
    std::filesystem::path              Root = "content/assets";
    std::uint64_t                      Generation = 1; // changes whenever a text may read differently
};
// Built on first use, so static initialisers in other source files can already register.
Registry& Reg() {
    static Registry r;
    return r;
}
// Resource paths are relative and stay below the asset root.
void RequireInsideRoot(const std::string& path) {
    // Two dots are refused anywhere, so even "a..b" throws. A rooted path could replace Root when
    // joined to it.
    if (path.find("..") != std::string::npos || std::filesystem::path(path).has_root_path())
        throw std::invalid_argument("Resource path may not leave the asset root: \"" + path + "\"");
}
std::filesystem::path FileFor(const std::string& path) {
    RequireInsideRoot(path);
    return Reg().Root / (path + ".json");
}
} // namespace

void Resources::RegisterPrefab(Prefab prefab) {
    if (prefab.Path.empty()) throw std::invalid_argument("A prefab needs a resource path");
    // "Prefabs/Player" gets the name "Player"; without a slash, npos + 1 wraps to 0 and the whole
    // path is the name.
    if (prefab.Name.empty()) prefab.Name = prefab.Path.substr(prefab.Path.find_last_of('/') + 1);
    std::string path = prefab.Path;
    Reg().Prefabs[path] = std::move(prefab);
}

bool Resources::HasPrefab(const std::string& path) { return Reg().Prefabs.count(path) != 0; }

const Prefab& Resources::GetPrefab(const std::string& path) {
    auto it = Reg().Prefabs.find(path);
    if (it == Reg().Prefabs.end()) throw std::runtime_error("Prefab not found: \"" + path + "\"");
    // Map nodes do not move, so the reference outlasts later registrations; registering the same
    // path again assigns to this same object.
    return it->second;
}

void Resources::SetAssetRoot(std::filesystem::path root) {
    Reg().Root = std::move(root);
    ++Reg().Generation;
}
std::filesystem::path Resources::assetRoot() { return Reg().Root; }
void Resources::RegisterText(const std::string& path, std::string text) {
    Reg().Texts[path] = std::move(text);
    ++Reg().Generation;
}
void Resources::ForgetRegisteredTexts() {
    Reg().Texts.clear();
    ++Reg().Generation;
}
std::uint64_t Resources::generation() { return Reg().Generation; }

bool Resources::HasText(const std::string& path) {
    if (Reg().Texts.count(path)) return true;
    // With an error code a file system failure reads as false, but a path that leaves the root
    // still throws in FileFor.
    std::error_code ec;
    return std::filesystem::is_regular_file(FileFor(path), ec);
}

std::string Resources::LoadText(const std::string& path) {
    if (auto it = Reg().Texts.find(path); it != Reg().Texts.end()) return it->second;
    const std::filesystem::path file = FileFor(path);
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("Asset not found: \"" + path + "\" (looked for " + file.string() + ")");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Resources::ListAssets(const std::string& folder) {
    RequireInsideRoot(folder);
    std::vector<std::string> out;
    // The slash keeps "Weapons" from matching "WeaponsOld/Pistol". An empty folder means the root,
    // where texts without a slash match.
    std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    for (const auto& [path, text] : Reg().Texts) {
        if (path.rfind(prefix, 0) == 0 && path.find('/', prefix.size()) == std::string::npos) out.push_back(path);
    }
    std::error_code ec;
    const std::filesystem::path dir = Reg().Root / folder;
    if (std::filesystem::is_directory(dir, ec)) {
        for (const auto& item : std::filesystem::directory_iterator(dir, ec)) {
            if (!item.is_regular_file() || item.path().extension() != ".json") continue;
            out.push_back(prefix + item.path().stem().string());
        }
    }
    std::sort(out.begin(), out.end());
    // A text both registered and on disk is listed twice until here; unique drops only neighbours,
    // so the sort must come first.
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

} // namespace engine
