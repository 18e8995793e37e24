/*
 * Loads JSON records through Resources from two sources, files under an asset root and texts
 * registered in memory, and checks which source wins, what is cached, what a folder lists and how
 * errors read. Both the root and the registered texts are shared by the whole process. The
 * AssetRoot fixture therefore switches to a temporary folder before each test and restores the old
 * state afterwards. Asset paths are relative to the root and carry no extension.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include "engine/core/Resources.hpp"
#include "engine/storage/Json.hpp"

using namespace engine;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace resourcetests {

struct WeaponStats {
    std::string Name;
    int         Damage = 1;
};
// Names the fields read from JSON. A record may leave one out: the folder test loads weapons that
// have only a Name.
ENGINE_JSON_RECORD(WeaponStats, Name, Damage)

} // namespace resourcetests

using resourcetests::WeaponStats;

namespace {

// A private asset root on disk; registered texts are forgotten afterwards.
struct AssetRoot : ::testing::Test {
    std::filesystem::path root;
    // This initializer runs before the constructor body, so it saves the old root before
    // SetAssetRoot replaces it.
    std::filesystem::path previousRoot = Resources::assetRoot();

    AssetRoot() {
        // The process id keeps test processes running at the same time apart; clearing the folder
        // first drops what an earlier process with the same id left.
        root = std::filesystem::temp_directory_path() / ("resources-test-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "Weapons" / "Old");
        Resources::SetAssetRoot(root);
    }
    ~AssetRoot() override {
        Resources::SetAssetRoot(previousRoot);
        Resources::ForgetRegisteredTexts();
        std::filesystem::remove_all(root);
    }
    void Write(const std::string& path, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the next line reads it. The folder must already exist, as ofstream does not create one.
        std::ofstream(root / (path + ".json")) << text;
    }
};

// Returns the message of what fn throws, or a fixed text that makes the caller's matcher fail
// readably when nothing is thrown.
template <class Fn>
std::string ErrorOf(Fn fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no error)";
}

} // namespace

TEST_F(AssetRoot, JsonAssetsLoadByPathFromFilesOrRegisteredTexts) {
    Write("Weapons/Pistol", R"({"Name": "Pistol", "Damage": 3})");
    Resources::RegisterText("Weapons/Rifle", R"({"Name": "Rifle", "Damage": 9})");
    EXPECT_EQ(Resources::Load<WeaponStats>("Weapons/Pistol").Damage, 3);
    EXPECT_EQ(Resources::Load<WeaponStats>("Weapons/Rifle").Damage, 9);

    // Pistol was already loaded from its file, so this also shows that Load keeps no earlier
    // answer.
    Resources::RegisterText("Weapons/Pistol", R"({"Name": "Test pistol", "Damage": 4})");
    EXPECT_EQ(Resources::Load<WeaponStats>("Weapons/Pistol").Damage, 4) << "a registered text wins over the file";
}

// A shared record is read once; a registered text or another asset root brings the new values in,
// and a bad asset still fails every time it is asked for.
TEST_F(AssetRoot, SharedRecordsAreReadOnceUntilTheTextsChange) {
    Write("Weapons/Pistol", R"({"Name": "Pistol", "Damage": 3})");
    const WeaponStats& first = Resources::LoadShared<WeaponStats>("Weapons/Pistol");
    EXPECT_EQ(first.Damage, 3);
    Write("Weapons/Pistol", R"({"Name": "Pistol", "Damage": 5})"); // the game never writes its assets
    // Equal addresses prove that the same object is handed out, not a second record with equal
    // values.
    EXPECT_EQ(&Resources::LoadShared<WeaponStats>("Weapons/Pistol"), &first);
    EXPECT_EQ(Resources::LoadShared<WeaponStats>("Weapons/Pistol").Damage, 3);

    Resources::RegisterText("Weapons/Rifle", R"({"Name": "Rifle", "Damage": 9})");
    // Registering Rifle renews Pistol's record too, and only now does the 5 written to disk
    // earlier appear.
    EXPECT_EQ(Resources::LoadShared<WeaponStats>("Weapons/Pistol").Damage, 5);
    EXPECT_EQ(Resources::LoadShared<WeaponStats>("Weapons/Rifle").Damage, 9);

    Resources::RegisterText("Weapons/Rifle", "{broken");
    // The second round shows that a failed parse is not remembered as a finished record.
    for (int i = 0; i < 2; ++i) EXPECT_THROW(Resources::LoadShared<WeaponStats>("Weapons/Rifle"), JsonError);
}

TEST_F(AssetRoot, EveryAssetDirectlyInAFolderSorted) {
    Write("Weapons/Shotgun", R"({"Name": "Shotgun"})");
    Write("Weapons/Old/Musket", R"({"Name": "Musket"})");
    std::ofstream(root / "Weapons" / "notes.txt") << "not an asset";
    Resources::RegisterText("Weapons/Axe", R"({"Name": "Axe"})");
    Resources::RegisterText("Weapons/Old/Sling", R"({"Name": "Sling"})");
    // This folder's name merely starts with "Weapons", so matching on the bare prefix would
    // wrongly list it.
    Resources::RegisterText("WeaponsExtra/Bow", R"({"Name": "Bow"})");

    EXPECT_THAT(Resources::ListAssets("Weapons"), ElementsAre("Weapons/Axe", "Weapons/Shotgun"));
    EXPECT_THAT(Resources::ListAssets("Weapons/"), ElementsAre("Weapons/Axe", "Weapons/Shotgun"));
    const auto all = Resources::LoadAll<WeaponStats>("Weapons");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].Name, "Axe");
    EXPECT_EQ(all[1].Name, "Shotgun");
    // A folder that does not exist gives an empty list, not an error.
    EXPECT_TRUE(Resources::ListAssets("Nothing/Here").empty());
}

TEST_F(AssetRoot, MissingOrInvalidAssetGivesAnErrorNamingIt) {
    EXPECT_THAT(ErrorOf([] { Resources::Load<WeaponStats>("Weapons/Laser"); }), HasSubstr("\"Weapons/Laser\""));
    EXPECT_FALSE(Resources::HasText("Weapons/Laser"));

    Resources::RegisterText("Weapons/Broken", R"({"Name": "Broken", "Damage": "lots"})");
    EXPECT_THAT(ErrorOf([] { Resources::Load<WeaponStats>("Weapons/Broken"); }),
                ::testing::AllOf(HasSubstr("Weapons/Broken"), HasSubstr("Damage")));
    Resources::RegisterText("Weapons/Cut", R"({"Name": )");
    EXPECT_THAT(ErrorOf([] { Resources::Load<WeaponStats>("Weapons/Cut"); }), HasSubstr("Weapons/Cut"));
}

TEST_F(AssetRoot, PathsLeavingTheAssetRootAreRefused) {
    // The second path goes down one folder and up two, ending outside the root. The last is
    // absolute, and joining an absolute path to the root with std::filesystem would discard the
    // root.
    const char* bad[] = {"../outside", "Weapons/../../outside", "..", "/etc/passwd"};
    for (const char* path : bad) {
        SCOPED_TRACE(path);
        EXPECT_THROW(Resources::LoadText(path), std::invalid_argument);
        EXPECT_THROW(Resources::ListAssets(path), std::invalid_argument);
    }
}
