/*
 * Switches scenes through SceneManager and checks when the switch happens, what survives it and
 * what is destroyed. Scenes are registered as builder callbacks under a name, and loading one runs
 * its builder to fill the world. The fixture registers a menu and a level, zeroes the global
 * counters and loads the menu, so each test starts with the menu active. A synchronous load
 * outside the frame acts at once, while async loads, and loads asked for during Update, wait for a
 * later frame.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/World.hpp"

using namespace engine;

namespace {

// Globals, because the components that count are created inside scene builders where a test cannot
// reach them; the fixture resets both.
int g_awakes   = 0;
int g_destroys = 0;

class Counted : public Component {
protected:
    void Awake() override { ++g_awakes; }
    void OnDestroy() override { ++g_destroys; }
};

// Asks for a scene from inside the frame, as a menu button would.
class Loader : public Component {
public:
    // Empty means that there is nothing to ask for.
    std::string Scene;
    bool        Async = false;

protected:
    void Update() override {
        if (Scene.empty()) return;
        if (Async)
            SceneManager::LoadSceneAsync(Scene);
        else
            SceneManager::LoadScene(Scene);
        // The loader lives on until the switch, so without this it would ask again in its next
        // Update.
        Scene.clear();
    }
};

void RegisterTestScenes() {
    SceneManager::RegisterScene("Tests/Menu", [](Scene& scene) {
        scene.CreateEntity("Menu").AddComponent<Counted>();
        scene.CreateEntity("Button").AddComponent<Loader>();
    });
    SceneManager::RegisterScene("Tests/Level", [](Scene& scene) {
        Entity& level = scene.CreateEntity("Level");
        level.AddComponent<Counted>();
        // Made through the world, not the scene, and tied to the level by its parent.
        scene.world().CreateEntity("Spawn", &level.transform());
    });
}

struct SceneFixture : ::testing::Test {
    World world;
    SceneFixture() {
        RegisterTestScenes();
        // Zeroed before the load, so the Awake of the fixture's own menu is part of the count: one
        // before a test loads anything.
        g_awakes = g_destroys = 0;
        SceneManager::LoadScene("Tests/Menu");
    }
};

} // namespace

TEST_F(SceneFixture, AsyncLoadFinishesOnALaterFrame) {
    // A Ref turns null when its entity is destroyed; a plain pointer would dangle after the switch
    // and could not be tested.
    Ref<Entity> menu(world.Find("Menu"));
    auto        operation = SceneManager::LoadSceneAsync("Tests/Level");
    int         completions = 0;
    operation->OnCompleted.Subscribe([&] { ++completions; });
    EXPECT_FALSE(operation->isDone());
    EXPECT_TRUE(menu) << "the old scene lives until the load is activated";
    EXPECT_EQ(SceneManager::activeSceneName(), "Tests/Menu");

    world.Frames(1);
    EXPECT_TRUE(operation->isDone());
    EXPECT_EQ(operation->progress(), 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(menu);
    EXPECT_EQ(world.Find("Button"), nullptr);
    ASSERT_NE(world.Find("Level"), nullptr);
    EXPECT_NE(world.Find("Level")->transform().Find("Spawn"), nullptr);
    EXPECT_EQ(SceneManager::activeSceneName(), "Tests/Level");
    // Of the menu's two entities, just the one named Menu carries a Counted.
    EXPECT_EQ(g_destroys, 1);
}

TEST_F(SceneFixture, TheLastRequestOfAFrameWinsAndEveryRequestCompletes) {
    auto first  = SceneManager::LoadSceneAsync("Tests/Level");
    auto second = SceneManager::LoadSceneAsync("Tests/Menu");
    world.Frames(1);
    // The first request counts as done although its scene is never built, so code waiting on it is
    // not left hanging.
    EXPECT_TRUE(first->isDone());
    EXPECT_TRUE(second->isDone());
    EXPECT_EQ(SceneManager::activeSceneName(), "Tests/Menu");
    EXPECT_EQ(world.Find("Level"), nullptr);
    EXPECT_EQ(g_awakes, 2) << "the menu was built twice, the level never";
}

TEST_F(SceneFixture, PersistentEntitiesSurviveWithTheirChildren) {
    Entity& keeper = world.CreateEntity("Keeper");
    Entity& child  = world.CreateEntity("KeeperChild", &keeper.transform());
    child.AddComponent<Counted>();
    // The mark is set on the child, yet the parent must survive as well, since the child hangs
    // below it.
    world.DontDestroyOnLoad(child); // marks the root it belongs to
    Ref<Entity> keeperRef(keeper), childRef(child);
    EXPECT_TRUE(child.isPersistent());

    SceneManager::LoadSceneAsync("Tests/Level");
    world.Frames(2);
    EXPECT_TRUE(keeperRef);
    EXPECT_TRUE(childRef);
    EXPECT_TRUE(childRef->GetComponent<Counted>()->isActiveAndEnabled());
    EXPECT_EQ(g_destroys, 1) << "only the menu's component is destroyed";
}

TEST_F(SceneFixture, LoadingTheActiveSceneAgainRebuildsItFromScratch) {
    Ref<Entity> before(world.Find("Menu"));
    // The new name tells the old entity from the rebuilt one: finding "Menu" afterwards proves
    // that the builder ran again.
    before->SetName("Renamed");
    SceneManager::LoadSceneAsync("Tests/Menu");
    world.Frames(1);
    EXPECT_FALSE(before);
    ASSERT_NE(world.Find("Menu"), nullptr);
    EXPECT_EQ(world.Find("Renamed"), nullptr);
    EXPECT_EQ(g_awakes, 2);
    EXPECT_EQ(g_destroys, 1);
    EXPECT_EQ(world.EntityCount(), 2u);
}

TEST_F(SceneFixture, EntitiesMadeAtRunTimeBelongToTheSceneTheyWereMadeIn) {
    // Created through the world with no scene named, it still goes when the active scene is
    // replaced.
    Ref<Entity> spawned(world.CreateEntity("Bullet"));
    SceneManager::LoadSceneAsync("Tests/Level");
    world.Frames(1);
    EXPECT_FALSE(spawned);
}

TEST_F(SceneFixture, LoadingFromInsideTheFrameTakesEffectOnTheNextFrame) {
    struct Case {
        bool Async;
    };
    for (const Case c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.Async ? "async" : "at once");
        // The first round ends in the level, so the menu is loaded again here. This takes effect
        // at once, and the next line can already find the new Loader.
        SceneManager::LoadScene("Tests/Menu");
        Loader* loader = world.FindObjectOfType<Loader>();
        ASSERT_NE(loader, nullptr);
        loader->Scene = "Tests/Level";
        loader->Async = c.Async;
        // Even LoadScene has to wait here, because switching at once would destroy the Loader
        // while its own Update is running. The pointer must not be used after the second frame,
        // when the menu is gone.
        world.Frames(1); // the request is made during Update; the frame must finish safely
        EXPECT_EQ(SceneManager::activeSceneName(), "Tests/Menu");
        world.Frames(1);
        EXPECT_EQ(SceneManager::activeSceneName(), "Tests/Level");
        EXPECT_EQ(world.Find("Menu"), nullptr);
    }
}

TEST_F(SceneFixture, UnknownSceneGivesAClearErrorAndChangesNothing) {
    // The plus turns each captureless lambda into a plain function pointer; two lambdas have
    // different types and could not share one braced list.
    for (auto load : {+[](const std::string& n) { SceneManager::LoadScene(n); },
                      +[](const std::string& n) { SceneManager::LoadSceneAsync(n); }}) {
        try {
            load("Tests/Missing");
            FAIL() << "expected an error";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("Tests/Missing"), std::string::npos) << e.what();
        }
    }
    // A frame is run so that a load queued in spite of the error would show by removing the menu.
    world.Frames(1);
    EXPECT_NE(world.Find("Menu"), nullptr);
    EXPECT_TRUE(SceneManager::HasScene("Tests/Menu"));
}
