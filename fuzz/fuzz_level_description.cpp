// Any text as a level description, loaded and checked the way the game loads its levels at start-up: it
// gives either a checked description or a LevelConfigError that names the asset, nothing else; a
// description it accepts writes back to text that loads, checked again, as the same description.
#include "content/AssetsDir.hpp"
#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "content/levels/LevelBuilder.hpp"
#include "content/levels/LevelDescription.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Resources.hpp"
#include "engine/storage/Json.hpp"
#include "fuzz/FuzzCheck.hpp"

namespace {

constexpr const char* FuzzedPath    = "Levels/Fuzzed/Level";
constexpr const char* WrittenPath   = "Levels/Fuzzed/Written";
constexpr const char* ExpectedStart = "Level configuration error in asset \"";

void CollectTemplates(const nlohmann::json& json, std::set<std::string>& templates) {
    if (json.is_object()) {
        for (const auto& [name, value] : json.items()) {
            if (name == "Template" && value.is_string()) templates.insert(value.get<std::string>());
            CollectTemplates(value, templates);
        }
    } else if (json.is_array()) {
        for (const auto& element : json) CollectTemplates(element, templates);
    }
}

// Every template the shipped levels place, as an empty prefab: the checker asks only whether one exists,
// and reading them from the shipped levels keeps up with new kinds of template.
void RegisterShippedTemplates() {
    std::set<std::string> templates;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::filesystem::path(CONTENT_ASSETS_DIR) / "Levels")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream file(entry.path());
        CollectTemplates(nlohmann::json::parse(file, nullptr, false), templates);
    }
    fuzz::Require(!templates.empty(), "the shipped levels place templates");
    for (const std::string& path : templates) {
        engine::Prefab prefab;
        prefab.Path  = path;
        prefab.Name  = path;
        prefab.Build = [](engine::Entity&) {};
        engine::Resources::RegisterPrefab(std::move(prefab));
    }
    // Only the texts registered here are read.
    engine::Resources::SetAssetRoot("/nonexistent/fuzz_level_description");
}

// Either a checked description or the loader's own error, naming the asset.
std::optional<content::levels::LevelDescription> Load(const std::string& path) {
    try {
        return content::levels::LoadLevelDescription(path);
    } catch (const content::levels::LevelConfigError& error) {
        const std::string expected = ExpectedStart + path + "\": ";
        fuzz::Require(std::string_view(error.what()).substr(0, expected.size()) == expected,
                      "a bad description's error names the asset", error.what());
    } catch (const std::exception& error) {
        fuzz::Require(false, "a bad description gives a LevelConfigError, nothing else", error.what());
    }
    return std::nullopt;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool templatesRegistered = (RegisterShippedTemplates(), true);
    (void)templatesRegistered;
    engine::Resources::RegisterText(FuzzedPath, std::string(reinterpret_cast<const char*>(data), size));

    const auto level = Load(FuzzedPath);
    if (!level) return 0;
    const std::string written = engine::ToJsonText(*level);
    engine::Resources::RegisterText(WrittenPath, written);
    const auto again = Load(WrittenPath);
    fuzz::Require(again.has_value(), "an accepted description, written back, is accepted again", written);
    fuzz::Require(engine::ToJsonText(*again) == written, "an accepted description writes back unchanged", written);
    return 0;
}
