// The stored progress record and its save cycle.
#include "tests/arena/ArenaFixture.hpp"

#include "game/arena/Data/DataExtensions.hpp"
#include "game/arena/Data/PlayerProgress.hpp"
#include "game/arena/Services/Money/IMoneyService.hpp"
#include "game/arena/Services/PersistentProgress/IPersistentProgressService.hpp"
#include "game/arena/Services/SaveLoad/ISaveLoadService.hpp"
#include "game/arena/Services/SaveLoad/SaveLoadService.hpp"
#include "game/arena/Services/SaveLoad/SaveLoadSubject.hpp"
#include "game/arena/Services/Weapon/WeaponDamageEnhancerService.hpp"
#include "game/arena/Services/WeaponUnlocker/IWeaponUnlockerService.hpp"
#include "game/arena/UI/Window/WindowBase.hpp"

namespace arena_test {
namespace {

using Data::PlayerProgress;
using StaticData::Weapon::WeaponTypeId;

constexpr const char* DefaultRecord =
    R"({"MoneyCount":0,"DamageUpgradeLevel":0,"WeaponId":0,"LosesCount":0,"UnlockedWeapons":[0],)"
    R"("IsFirstStart":true,"IsAbilityFirstShow":true,"IsVibroEnabled":true})";

TEST(PlayerProgressTest, TheNewRecordIsStoredAsTheDefaultLine) {
    EXPECT_EQ(Data::ToJson(PlayerProgress{}), DefaultRecord);
    EXPECT_EQ(Data::ToDeserialized<PlayerProgress>(""), nullptr);
}

TEST(PlayerProgressTest, ReadingMatchesByNameIgnoresStrangersAndKeepsDefaultsForMissingMembers) {
    auto progress = Data::ToDeserialized<PlayerProgress>(R"({"Extra":1,"IsFirstStart":false,"MoneyCount":42})");
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->MoneyCount, 42);
    EXPECT_FALSE(progress->IsFirstStart);
    EXPECT_EQ(progress->UnlockedWeapons, std::vector<WeaponTypeId>{WeaponTypeId::Pistol});
    EXPECT_TRUE(progress->IsAbilityFirstShow);
    EXPECT_TRUE(progress->IsVibroEnabled);
}

struct Observer : Services::PersistentProgress::ISaveLoadProgressObserver {
    std::string         Name;
    std::vector<std::string>* Calls;
    Observer(std::string name, std::vector<std::string>& calls) : Name(std::move(name)), Calls(&calls) {}
    void LoadProgress(PlayerProgress&) override { Calls->push_back("load " + Name); }
    void SaveProgress(PlayerProgress&) override { Calls->push_back("save " + Name); }
};

TEST(SaveLoadSubjectTest, NotifiesInAttachOrderAndForgetsDetachedObservers) {
    std::vector<std::string> calls;
    Observer a("a", calls), b("b", calls), stranger("c", calls);
    Services::SaveLoad::SaveLoadSubject subject;
    PlayerProgress progress;
    subject.Attach(a);
    subject.Attach(b);
    subject.Attach(a);
    subject.Detach(stranger);
    subject.NotifyAboutProgressLoaded(progress);
    subject.Detach(a);
    subject.NotifyAboutSavingProgress(progress);
    EXPECT_EQ(calls, (std::vector<std::string>{"load a", "load b", "load a", "save b", "save a"}));
}

class SaveCycleTest : public ArenaTest {};

TEST_F(SaveCycleTest, FirstLaunchUsesTheDefaultRecordAndEveryNoticeSavesItOnce) {
    StartGame();
    EXPECT_FALSE(Store().Has("Progress")) << "nothing is saved before a notice";
    // The first lobby has cleared the first-start flag and moved the unlocking on past the pistol.
    const std::string expected = R"({"MoneyCount":0,"DamageUpgradeLevel":0,"WeaponId":1,"LosesCount":0,)"
                                 R"("UnlockedWeapons":[0],"IsFirstStart":false,"IsAbilityFirstShow":true,"IsVibroEnabled":true})";
    for (bool value : {true, false}) {
        Store().Delete("Progress");
        _world->NotifyFocus(value);
        EXPECT_EQ(Store().GetString("Progress"), expected);
        Store().Delete("Progress");
        _world->NotifyPause(value);
        EXPECT_EQ(Store().GetString("Progress"), expected);
    }
}

// Start, earn money, go to the background, start a new process on the same folder: the money is there.
TEST_F(SaveCycleTest, MoneyEarnedBeforeAPauseIsThereAtTheNextLaunch) {
    StartGame();
    Service<Services::Money::IMoneyService>().Add(1234);
    _world->NotifyPause(true);
    _world.reset();
    engine::KeyValueStore::CloseDefault();

    engine::KeyValueStore::OpenDefault(_dataDir);
    StartGame();
    EXPECT_EQ(Service<Services::Money::IMoneyService>().Money(), 1234);
    EXPECT_NE(_world->FindObjectOfType<UI::Window::LobbyWindow>(), nullptr) << "no longer the first start";
}

TEST_F(SaveCycleTest, NegativeStoredMoneyLoadsAsZeroAndIsCorrectedAtTheNextSave) {
    Store().Set("Progress", R"({"MoneyCount":-5,"IsFirstStart":false})");
    StartGame();
    EXPECT_EQ(Service<Services::Money::IMoneyService>().Money(), 0);
    _world->NotifyFocus(false);
    EXPECT_EQ(Data::ToDeserialized<PlayerProgress>(Store().GetString("Progress"))->MoneyCount, 0);
}

TEST_F(SaveCycleTest, ObserversTakeTheirValuesFromTheStoredRecord) {
    Store().Set("Progress", R"({"MoneyCount":500,"DamageUpgradeLevel":2,"WeaponId":1,"LosesCount":2,)"
                            R"("UnlockedWeapons":[0],"IsFirstStart":false})");
    StartGame();
    EXPECT_EQ(Service<Services::Money::IMoneyService>().Money(), 500);
    auto& enhancer = dynamic_cast<Services::Weapon::WeaponDamageEnhancerService&>(
        Service<Services::Weapon::IWeaponDamageEnhancerService>());
    EXPECT_EQ(enhancer.UpgradeLevel(), 2);
    auto& unlocker = Service<Services::WeaponUnlocker::IWeaponUnlockerService>();
    EXPECT_EQ(unlocker.CurrentUnlockingWeaponId(), WeaponTypeId::FourBarrelShotgun);
    EXPECT_FLOAT_EQ(unlocker.CurrentUnlockingPercentage(), 66.7f);
}

// A text that is not a usable record counts as a first launch, and is first copied aside.
TEST_F(SaveCycleTest, AnUnreadableRecordIsKeptAsideAndTheGameStartsFresh) {
    struct Case {
        const char* Name;
        const char* Stored;
    };
    const Case cases[] = {
        {"not JSON", "{\"MoneyCount\":12"},
        {"not an object", "[1,2,3]"},
        {"a member of the wrong type", R"({"MoneyCount":"lots"})"},
        {"a weapon position past the order", R"({"WeaponId":9})"},
        {"an unlocked value that names no weapon", R"({"UnlockedWeapons":[0,7]})"},
        {"an upgrade level no one can reach", R"({"DamageUpgradeLevel":2147483647})"},
        {"a negative upgrade level", R"({"DamageUpgradeLevel":-1})"},
        {"a loss count at the top of its range", R"({"WeaponId":1,"LosesCount":2147483647})"},
        {"negative money", R"({"MoneyCount":-5})"},
        {"a number too large for any member", R"({"MoneyCount":1e999})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        engine::Log::ClearCaptured();
        Store().Set("Progress", c.Stored);
        Store().Delete("Progress.unreadable");
        StartGame();
        EXPECT_EQ(Store().GetString("Progress.unreadable"), c.Stored);
        EXPECT_TRUE(engine::Log::Contains("[SaveLoad] The stored progress is unreadable"));
        EXPECT_NE(_world->FindObjectOfType<UI::Window::FirstStartLobby>(), nullptr);
        EXPECT_EQ(Service<Services::Money::IMoneyService>().Money(), 0);
        QuitGame();
        EXPECT_EQ(Store().GetString("Progress.unreadable"), c.Stored) << "the save leaves the copy alone";
        EXPECT_TRUE(Data::ToDeserialized<PlayerProgress>(Store().GetString("Progress")));
    }
}

} // namespace
} // namespace arena_test
