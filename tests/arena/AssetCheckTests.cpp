// Broken content stops the start with a message naming the asset and the member.
#include "tests/arena/ArenaFixture.hpp"

#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

namespace arena_test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// A copy of the shipped assets per case, so a case can delete or damage files.
class AssetCheckTest : public ArenaTest {
public:
    // Lies inside the base's _dataDir, so the base TearDown removes the copy with the rest of the
    // folder. It is public, like Edit and Write, because the case lambdas reach the fixture
    // through an AssetCheckTest reference, which protected access would not allow.
    fs::path _assets;

    // The base has to run first: it creates _dataDir, which the copy goes into, and points the
    // asset root at the shipped folder. Only the last line moves the root to the copy.
    void SetUp() override {
        ArenaTest::SetUp();
        _assets = _dataDir / "assets";
        fs::copy(CONTENT_ASSETS_DIR, _assets, fs::copy_options::recursive);
        engine::Resources::SetAssetRoot(_assets);
    }

public:
    // Parses the whole asset, applies the change and writes everything back. The reading stream is
    // a temporary that closes at the end of its statement, before the same path is opened with
    // truncation. The asset name is given without ".json". Indexing a missing key on a Json object
    // adds it, so a misspelled member in a case would create a new one rather than break the
    // intended one.
    void Edit(const std::string& asset, const std::function<void(Json&)>& change) {
        const fs::path file = _assets / (asset + ".json");
        Json           json = Json::parse(std::ifstream(file));
        change(json);
        std::ofstream(file, std::ios::trunc) << json.dump(2);
    }
    // Replaces the file without parsing the text, so a case can leave behind something that Edit
    // could not produce, such as JSON cut off in the middle.
    void Write(const std::string& asset, const std::string& text) {
        std::ofstream(_assets / (asset + ".json"), std::ios::trunc) << text;
    }
};

// The baseline for the table below: an undamaged copy must pass, or a throw there would say
// nothing about the damage done.
TEST_F(AssetCheckTest, TheShippedAssetsPass) { EXPECT_NO_THROW(content::arena::CheckAssets()); }

TEST_F(AssetCheckTest, ABrokenAssetStopsTheStartNamingTheAssetAndTheMember) {
    struct Case {
        const char*                           Name;
        std::function<void(AssetCheckTest&)> Break;
        // Every entry must occur in the error message as a plain substring; their order and the
        // words between them are free.
        std::vector<std::string>              Mentions;
    };
    const Case cases[] = {
        {"a missing tuning file", [](AssetCheckTest& t) { fs::remove(t._assets / "Tuning/Player.json"); }, {"Tuning/Player"}},
        {"an unreadable tuning file",
         [](AssetCheckTest& t) {
             // A directory under the file's name gives a path that exists but can't be read as a
             // file, without depending on permissions or on which user runs the tests.
             fs::remove(t._assets / "Tuning/Enemies.json");
             fs::create_directory(t._assets / "Tuning/Enemies.json");
         },
         {"Tuning/Enemies"}},
        {"a tuning file that is no JSON", [](AssetCheckTest& t) { t.Write("Tuning/Bullet", "{\"Lifetime\": 3,"); }, {"Tuning/Bullet"}},
        {"a player without health", [](AssetCheckTest& t) { t.Edit("Tuning/Player", [](Json& j) { j["Health"] = 0; }); },
         {"Tuning/Player", "Health"}},
        {"an enemy kind with negative health",
         [](AssetCheckTest& t) { t.Edit("Tuning/Enemies", [](Json& j) { j["Kinds"][1]["Health"] = -5; }); },
         {"Tuning/Enemies", "Kinds[1].Health"}},
        {"an enemy kind without damage",
         [](AssetCheckTest& t) { t.Edit("Tuning/Enemies", [](Json& j) { j["Kinds"][0]["Damage"] = 0; }); },
         {"Tuning/Enemies", "Kinds[0].Damage"}},
        {"an enemy kind the prefabs need is gone",
         [](AssetCheckTest& t) { t.Edit("Tuning/Enemies", [](Json& j) { j["Kinds"].erase(2); }); },
         {"Tuning/Enemies", "Brute"}},
        {"a bullet without a lifetime", [](AssetCheckTest& t) { t.Edit("Tuning/Bullet", [](Json& j) { j["Lifetime"] = -1; }); },
         {"Tuning/Bullet", "Lifetime"}},
        {"no pellets", [](AssetCheckTest& t) { t.Edit("Tuning/Weapons", [](Json& j) { j["SelfLoadingPellets"] = 0; }); },
         {"Tuning/Weapons", "SelfLoadingPellets"}},
        {"a group without trigger enemies",
         [](AssetCheckTest& t) { t.Edit("StaticData/Groups/Groups_01", [](Json& j) { j["Groups"][2]["TriggersCount"] = 0; }); },
         {"StaticData/Groups/Groups_01", "Groups[2].TriggersCount"}},
        {"no groups at all", [](AssetCheckTest& t) { t.Write("StaticData/Groups/Groups_01", R"({"Groups":[]})"); },
         {"StaticData/Groups/Groups_01", "Groups"}},
        {"a group whose template is no prefab",
         [](AssetCheckTest& t) { t.Edit("StaticData/Groups/Groups_01", [](Json& j) { j["Groups"][0]["Template"] = "Prefabs/Groups/Nobody"; }); },
         {"StaticData/Groups/Groups_01", "Groups[0].Template", "Prefabs/Groups/Nobody"}},
        {"a spawner ring turned inside out",
         [](AssetCheckTest& t) { t.Edit("StaticData/Groups/SpawnerData", [](Json& j) { j["SpawnerConfig"]["MinRadius"] = 40; }); },
         {"StaticData/Groups/SpawnerData", "SpawnerConfig.MinRadius"}},
        {"a weapon that never fires",
         [](AssetCheckTest& t) { t.Edit("StaticData/Weapons/Rifle", [](Json& j) { j["Stats"]["FireRate"] = 0; }); },
         {"StaticData/Weapons/Rifle", "Stats.FireRate"}},
        {"a weapon without damage",
         [](AssetCheckTest& t) { t.Edit("StaticData/Weapons/Pistol", [](Json& j) { j["Stats"]["Damage"] = -1; }); },
         {"StaticData/Weapons/Pistol", "Stats.Damage"}},
        {"a missing weapon record", [](AssetCheckTest& t) { fs::remove(t._assets / "StaticData/Weapons/Rifle.json"); },
         {"StaticData/Weapons", "Rifle"}},
        {"a missing window asset", [](AssetCheckTest& t) { fs::remove(t._assets / "StaticData/UI/WindowStaticData.json"); },
         {"StaticData/UI/WindowStaticData"}},
        {"a window template that is no prefab",
         [](AssetCheckTest& t) {
             // The message is expected to name this entry by its window, Fail, and not by its
             // index 2 as the group and enemy cases do.
             t.Edit("StaticData/UI/WindowStaticData", [](Json& j) { j["Configs"][2]["Template"] = "Prefabs/UI/Windows/Gone"; });
         },
         {"StaticData/UI/WindowStaticData", "Fail window's Template", "Prefabs/UI/Windows/Gone"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case starts from a whole copy. Without this, Player.json removed by the first case
        // would still be missing in all later ones. The old tree goes first because a plain copy
        // reports an error on files that already exist, and because one case leaves a directory
        // where a file belongs.
        fs::remove_all(_assets);
        fs::copy(CONTENT_ASSETS_DIR, _assets, fs::copy_options::recursive);
        c.Break(*this);
        engine::Resources::SetAssetRoot(_assets); // forgets what was parsed before
        try {
            content::arena::CheckAssets();
            // Reached only when the check did not throw. The failure is not fatal, so the
            // remaining cases still run.
            ADD_FAILURE() << "the broken asset passed";
        } catch (const std::exception& error) {
            for (const std::string& mention : c.Mentions)
                EXPECT_NE(std::string(error.what()).find(mention), std::string::npos) << error.what();
        }
    }
}

} // namespace
} // namespace arena_test
