/*
 * Runs the frame-driven helpers of the level game inside a small world: the one-second tick, the
 * effect store, the camera shake, sound and the four single-instance bases. Each test adds
 * components to entities, moves time on with Seconds or Frames, and then reads counters, captured
 * log lines or the calls a fake audio backend received. Anything destroyed is checked only after a
 * frame has run, so a postponed destruction is done by then. Log, audio backend, play counters and
 * sound setting are shared by the whole process, so the fixtures reset them around each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "game/levels/Managers/SoundManager.hpp"
#include "game/levels/Plugins/Singletons/LazySingleton.hpp"
#include "game/levels/Plugins/Singletons/PersistentLazySingleton.hpp"
#include "game/levels/Plugins/Singletons/PersistentSingleton.hpp"
#include "game/levels/Plugins/Singletons/Singleton.hpp"
#include "game/levels/Utility/CameraEffects.hpp"
#include "game/levels/Utility/CustomTickBehaviour.hpp"
#include "game/levels/Utility/VFXCounter.hpp"

namespace levels_test {
namespace {

using engine::Vector3;

// Each test gets its own world, but the captured log is static. The constructor empties it, so a
// Contains check cannot be met by a line an earlier test left behind.
class FrameUtilities : public testing::Test {
protected:
    engine::World _world;
    FrameUtilities() { engine::Log::ClearCaptured(); }
};

// ---- periodic tick

class CountingTick : public LevelGame::CustomTickBehaviour {
public:
    int Ticks = 0;

protected:
    // Replaces the base body, which writes a log line, so the count shows how often the timer
    // fired.
    void DoCustomUpdate() override { ++Ticks; }
};

// The running totals are 0.95, 1.05 and 3.15 seconds, giving 0, 1 and 3 ticks. They stay clear of
// whole seconds, so rounding in the frame steps cannot shift a tick across a check.
TEST_F(FrameUtilities, TheTickComesOncePerSecondOfFrameTime) {
    auto& tick = _world.CreateEntity("Ticker").AddComponent<CountingTick>();
    _world.Seconds(0.95f);
    EXPECT_EQ(tick.Ticks, 0);
    _world.Seconds(0.1f);
    EXPECT_EQ(tick.Ticks, 1);
    _world.Seconds(2.1f);
    EXPECT_EQ(tick.Ticks, 3);
}

// One tick falls in the first 1.05 seconds. The two active seconds at the end would add more if
// reactivating the entity restarted the timer, so a total of 1 shows that it does not.
TEST_F(FrameUtilities, TheTickStopsForGoodOnceItsEntityIsDeactivated) {
    engine::Entity& ticker = _world.CreateEntity("Ticker");
    auto&           tick   = ticker.AddComponent<CountingTick>();
    _world.Seconds(1.05f);
    ticker.SetActive(false);
    _world.Seconds(1.0f);
    ticker.SetActive(true);
    _world.Seconds(2.0f);
    EXPECT_EQ(tick.Ticks, 1);
}

TEST_F(FrameUtilities, TheBaseTickLogsItsLine) {
    _world.CreateEntity("Ticker").AddComponent<LevelGame::CustomTickBehaviour>();
    _world.Seconds(1.05f);
    EXPECT_TRUE(engine::Log::Contains("Do Custom Update"));
}

// ---- effect store

TEST_F(FrameUtilities, TheTwentyFirstEffectOfAKindDestroysTheOldestOfThatKindOnly) {
    auto& counter = _world.CreateEntity("VFX").AddComponent<LevelGame::VFXCounter>();
    std::vector<engine::Entity*> hits;
    // One more than the 20 effects the store keeps per kind by the check at the end, so exactly
    // one Hit has to go.
    for (int i = 0; i < 21; ++i) {
        hits.push_back(&_world.CreateEntity("Hit"));
        counter.AddEffect(LevelGame::VFXType::Hit, *hits.back());
    }
    // A Ref turns false once its entity is destroyed, whereas the raw pointers in hits would
    // dangle. That is why the two oldest hits are also put in Refs before the frame runs.
    engine::Ref<engine::Entity> wall = _world.CreateEntity("Wall");
    counter.AddEffect(LevelGame::VFXType::Walls, *wall);
    engine::Ref<engine::Entity> oldest = hits[0], second = hits[1];
    _world.Frames(1);
    EXPECT_FALSE(oldest);
    EXPECT_TRUE(second);
    EXPECT_TRUE(wall);
    EXPECT_EQ(counter.effectsDictionary[LevelGame::VFXType::Hit].size(), 20u);
}

TEST_F(FrameUtilities, ClearedEffectsAreDestroyedAndLaterEffectsStillCount) {
    auto& counter = _world.CreateEntity("VFX").AddComponent<LevelGame::VFXCounter>();
    // With a limit of 2, C and D just fit. If clearing left A counted among the hits, D would be
    // the third and C would be destroyed as the oldest.
    counter.maxEffectsCount = 2;
    engine::Ref<engine::Entity> a = _world.CreateEntity("A"), b = _world.CreateEntity("B");
    counter.AddEffect(LevelGame::VFXType::Hit, *a);
    counter.AddEffect(LevelGame::VFXType::Walls, *b);
    counter.ClearEffects();
    _world.Frames(1);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    engine::Ref<engine::Entity> c = _world.CreateEntity("C"), d = _world.CreateEntity("D");
    counter.AddEffect(LevelGame::VFXType::Hit, *c);
    counter.AddEffect(LevelGame::VFXType::Hit, *d);
    _world.Frames(1);
    EXPECT_TRUE(c);
    EXPECT_TRUE(d);
}

// The first entity's components become the shared instances because they are added first. The
// later copies remove only themselves: the second entity is still there to be asked for its
// component after the frame.
TEST_F(FrameUtilities, SecondManagersRemoveThemselvesWithTheirLines) {
    engine::Entity& first  = _world.CreateEntity("First");
    engine::Entity& second = _world.CreateEntity("Second");
    auto& vfx    = first.AddComponent<LevelGame::VFXCounter>();
    auto& camera = first.AddComponent<LevelGame::CameraEffects>();
    second.AddComponent<LevelGame::VFXCounter>();
    second.AddComponent<LevelGame::CameraEffects>();
    _world.Frames(1);
    EXPECT_TRUE(engine::Log::Contains("VFXCounter already Instance"));
    EXPECT_TRUE(engine::Log::Contains("Camera Shaker already instance!"));
    EXPECT_EQ(LevelGame::VFXCounter::Instance.Get(), &vfx);
    EXPECT_EQ(LevelGame::CameraEffects::Instance.Get(), &camera);
    EXPECT_EQ(second.GetComponent<LevelGame::VFXCounter>(), nullptr);
}

// ---- camera shake

TEST_F(FrameUtilities, AShakeMovesTheCameraAndBringsItBackToRest) {
    engine::Entity& camera = _world.CreateEntity("Camera");
    // A rest position away from the origin, so a shake that ended at zero would fail the test.
    camera.transform().SetLocalPosition(Vector3(0, 5, -8));
    auto& shaker = camera.AddComponent<LevelGame::CameraEffects>();
    shaker.ShakeCamera();
    _world.Seconds(0.2f);
    EXPECT_GT((camera.transform().localPosition() - Vector3(0, 5, -8)).magnitude(), 0.0f);
    // An offset of full strength on each of three axes has a length of about 1.73 times the
    // strength, which the factor 1.8 admits.
    EXPECT_LE((camera.transform().localPosition() - Vector3(0, 5, -8)).magnitude(), shaker.shakeStrange * 1.8f);
    // A second shake mid-way starts over from the rest position and still ends there.
    shaker.ShakeCamera();
    // The comparison after this wait is exact, so the shake has to put the rest position back and
    // not merely come close to it.
    _world.Seconds(0.6f);
    EXPECT_EQ(camera.transform().localPosition(), Vector3(0, 5, -8));
}

// ---- sound

struct RecordingBackend : engine::IAudioBackend {
    // Stops and clip plays share one list, so a test can check their order across voices. Volume
    // is not recorded.
    std::vector<std::string> Calls;
    void Play(engine::SoundId, float) override {}
    void PlayClip(const engine::AudioClip& clip, int voice, float) override {
        Calls.push_back("play " + clip.Name + " on " + std::to_string(voice));
    }
    void StopVoice(int voice) override { Calls.push_back("stop " + std::to_string(voice)); }
};

// Audio holds a plain pointer to the backend. The destructor body detaches it before the members
// are destroyed, and the base's world goes last, so audio sources torn down with the world cannot
// reach a dead backend.
class Sound : public FrameUtilities {
protected:
    RecordingBackend     _backend;
    engine::AudioClipPtr _shot = engine::AudioClips::Register("Test/Shot", std::vector<std::int16_t>(4410, 100));
    engine::AudioClipPtr _boom = engine::AudioClips::Register("Test/Boom", std::vector<std::int16_t>(4410, 100));

    Sound() {
        engine::Audio::ResetCounters();
        engine::Audio::SetBackend(&_backend);
    }
    ~Sound() override {
        engine::Audio::SetBackend(nullptr);
        // One test stores a lambda that refers to its own local variable, so the setting must not
        // outlive that test.
        LevelGame::Managers::SoundManager::ReadSoundSetting = nullptr;
    }
    // The source goes on first, so it is already on the entity when the manager is added.
    LevelGame::Managers::SoundManager& MakeManager(engine::Entity& entity) {
        entity.AddComponent<engine::AudioSource>();
        return entity.AddComponent<LevelGame::Managers::SoundManager>();
    }
};

// Play stops the source's own voice before starting it, even the first time, which gives a stop
// and play pair for each of the three calls. The last pair names only A's voice, so B is left
// running.
TEST_F(Sound, ANewSoundCutsOffOnlyItsOwnSourcesPreviousOne) {
    auto& a = _world.CreateEntity("A").AddComponent<engine::AudioSource>();
    auto& b = _world.CreateEntity("B").AddComponent<engine::AudioSource>();
    a.SetClip(_shot);
    b.SetClip(_boom);
    a.Play();
    b.Play();
    a.Play();
    const std::string va = std::to_string(a.voice()), vb = std::to_string(b.voice());
    const std::vector<std::string> expected{"stop " + va, "play Test/Shot on " + va, "stop " + vb, "play Test/Boom on " + vb,
                                            "stop " + va, "play Test/Shot on " + va};
    EXPECT_EQ(_backend.Calls, expected);
    EXPECT_TRUE(a.isPlaying());
    _world.Seconds(0.2f);
    EXPECT_FALSE(a.isPlaying());
}

// PlaySound is static and works through Instance, hence the assertion before it. The null clip at
// the end has no expectation after it; the call only has to return.
TEST_F(Sound, PlaySoundGoesThroughTheManagersSource) {
    auto& manager = MakeManager(_world.CreateEntity("Sound"));
    ASSERT_EQ(LevelGame::Managers::SoundManager::Instance.Get(), &manager);
    LevelGame::Managers::SoundManager::PlaySound(_shot);
    LevelGame::Managers::SoundManager::PlaySound(_boom);
    EXPECT_EQ(engine::Audio::ClipPlayCount("Test/Shot"), 1);
    EXPECT_EQ(engine::Audio::ClipPlayCount("Test/Boom"), 1);
    EXPECT_EQ(manager.AudioSource()->clip(), _boom);
    LevelGame::Managers::SoundManager::PlaySound(nullptr); // a clip that failed to load is skipped
}

// The lambda reads the variable by reference, and the variable flips right after the manager is
// added, before any frame. A manager that asked again when playing would see true and play the
// shot.
TEST_F(Sound, SoundStoredAsOffStaysOffEvenIfTheSettingChangesLater) {
    bool stored = false;
    LevelGame::Managers::SoundManager::ReadSoundSetting = [&stored] { return stored; };
    auto& manager = MakeManager(_world.CreateEntity("Sound"));
    stored = true;
    LevelGame::Managers::SoundManager::PlaySound(_shot);
    EXPECT_FALSE(manager.SoundOn);
    EXPECT_EQ(engine::Audio::ClipPlayCount("Test/Shot"), 0);
}

// ---- single-instance bases

class Hud : public Plugins::Singletons::Singleton<Hud> {};
// Each class passes itself as the template argument, so each has an instance of its own.
class Keeper : public Plugins::Singletons::PersistentSingleton<Keeper> {};
class Analytics : public Plugins::Singletons::LazySingleton<Analytics> {};
class Ads : public Plugins::Singletons::PersistentLazySingleton<Ads> {};

// Asking for this kind of instance does not create one: it is null before the first copy is added
// and again after that copy is destroyed.
TEST_F(FrameUtilities, ASingletonKeepsItsFirstCopyAndForgetsItWhenItIsDestroyed) {
    EXPECT_EQ(Hud::Instance(), nullptr);
    auto& first = _world.CreateEntity("First").AddComponent<Hud>();
    engine::Entity& second = _world.CreateEntity("Second");
    second.AddComponent<Hud>();
    _world.Frames(1);
    EXPECT_EQ(Hud::Instance(), &first);
    EXPECT_EQ(second.GetComponent<Hud>(), nullptr);
    _world.Destroy(first.entity());
    _world.Frames(1);
    EXPECT_EQ(Hud::Instance(), nullptr);
}

TEST_F(FrameUtilities, APersistentSingletonSurvivesSceneChanges) {
    auto& keeper = _world.CreateEntity("Keeper").AddComponent<Keeper>();
    EXPECT_TRUE(keeper.entity().isPersistent());
}

TEST_F(FrameUtilities, ALazySingletonIsMadeOnFirstUseAndNeverAgainOnceDestroyed) {
    Analytics* made = Analytics::Instance();
    ASSERT_NE(made, nullptr);
    // The entity is named after the full type, with the unnamed namespace written as {anonymous},
    // so renaming or moving the class changes this text.
    EXPECT_EQ(made->entity().name(), "levels_test::{anonymous}::Analytics");
    EXPECT_EQ(Analytics::Instance(), made);
    EXPECT_FALSE(made->entity().isPersistent());

    _world.Destroy(made->entity());
    _world.Frames(1);
    // Counted after the destroyed entity is gone, so an equal count later means the refused call
    // created nothing.
    const std::size_t entities = _world.EntityCount();
    EXPECT_EQ(Analytics::Instance(), nullptr);
    EXPECT_TRUE(engine::Log::Contains("[Singleton] Singleton was already destroyed by quiting game. Returning null"));
    EXPECT_EQ(_world.EntityCount(), entities);
}

TEST_F(FrameUtilities, APersistentLazySingletonMadeOnUseSurvivesSceneChanges) {
    Ads* made = Ads::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->entity().isPersistent());
}

} // namespace
} // namespace levels_test
