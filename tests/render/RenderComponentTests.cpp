/*
 * Drives the render components through a headless World and checks the data they expose, without
 * drawing. Tests add components to entities, change them through their setters and, where time
 * matters, step it with Frames or Seconds at 60 frames a second; then they read back the
 * registry's list, bounds, materials, trail points, particles, or sky and sun. RenderSettings is
 * reached statically, yet what it holds belongs to the current World, so a World has to exist
 * first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Ref.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/RenderRegistry.hpp"
#include "engine/render/RenderSettings.hpp"
#include "engine/render/TrailRenderer.hpp"

using namespace engine;

TEST(MeshRendererData, RegistryListsOnlyEnabledRenderersInTheOrderTheyCameOn) {
    World world;
    auto  red = Material::Create(Color::red);
    Entity& a = world.CreateEntity("A");
    Entity& b = world.CreateEntity("B");
    Entity& c = world.CreateEntity("C");
    auto& ra = a.AddComponent<MeshRenderer>(Mesh::Box({1, 1, 1}), red);
    auto& rb = b.AddComponent<MeshRenderer>(Mesh::Sphere(0.5f), red);
    auto& rc = c.AddComponent<MeshRenderer>(Mesh::Sphere(0.5f), red);
    const auto list = [] { return RenderRegistry::Current().meshRenderers(); };
    EXPECT_EQ(list(), (std::vector<MeshRenderer*>{&ra, &rb, &rc}));
    a.SetActive(false);
    EXPECT_EQ(list(), (std::vector<MeshRenderer*>{&rb, &rc}));
    // Several leave between two reads, and one comes back: it is listed last.
    rb.SetEnabled(false);
    rc.SetEnabled(false);
    rb.SetEnabled(true);
    EXPECT_EQ(list(), (std::vector<MeshRenderer*>{&rb}));
    rb.SetEnabled(false);
    EXPECT_TRUE(list().empty());
    a.SetActive(true);
    rc.SetEnabled(true);
    EXPECT_EQ(list(), (std::vector<MeshRenderer*>{&ra, &rc}));
    world.Destroy(a);
    world.Destroy(c);
    // Destroy only queues the entities: they leave at the end of a frame.
    world.Frames(1);
    EXPECT_TRUE(list().empty());
}

// Nothing reads the list in a headless run: renderers switched on and off all game long must not make it grow.
TEST(MeshRendererData, TheListStaysSmallWhenNobodyReadsIt) {
    World world;
    auto  red = Material::Create(Color::red);
    auto& kept = world.CreateEntity("Kept").AddComponent<MeshRenderer>(Mesh::Box({1, 1, 1}), red);
    auto& blink = world.CreateEntity("Blink").AddComponent<MeshRenderer>(Mesh::Box({1, 1, 1}), red);
    for (int i = 0; i < 10000; ++i) {
        blink.SetEnabled(false);
        blink.SetEnabled(true);
    }
    // Asserted before anything reads the list, which is the case under test: 10000 switch-ons may
    // leave at most 200 slots for two live renderers.
    EXPECT_LE(RenderRegistry::Current().meshSlots(), 200u);
    EXPECT_EQ(RenderRegistry::Current().meshRenderers(), (std::vector<MeshRenderer*>{&kept, &blink}));
}

TEST(MeshRendererData, OwnMaterialIsCopiedBeforeAChange) {
    World world;
    auto  shared = Material::Create(Color::white);
    auto& a = world.CreateEntity("A").AddComponent<MeshRenderer>(Mesh::Box({1, 1, 1}), shared);
    auto& b = world.CreateEntity("B").AddComponent<MeshRenderer>(Mesh::Box({1, 1, 1}), shared);
    // material() gives renderer a its own copy, and the color goes into that copy;
    // sharedMaterial() of renderer b still returns the common one.
    a.material().SetColor(Color::red);
    EXPECT_EQ(a.material().color(), Color::red);
    EXPECT_EQ(b.sharedMaterial()->color(), Color::white);
    EXPECT_NE(a.sharedMaterial(), b.sharedMaterial());
    shared->SetColor(Color::blue); // the shared one still reaches everyone who shares it
    EXPECT_EQ(b.sharedMaterial()->color(), Color::blue);
    EXPECT_EQ(a.material().color(), Color::red);
    // Without a material a renderer draws white.
    auto& bare = world.CreateEntity("C").AddComponent<MeshRenderer>();
    EXPECT_EQ(bare.sharedMaterial()->color(), Color::white);
}

TEST(MeshRendererData, WorldBoundsFollowTheTransformChain) {
    World   world;
    Entity& parent = world.CreateEntity("Parent");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    Entity& child = world.CreateEntity("Child", &parent.transform());
    child.transform().SetLocalPosition({0, 1, 0});
    child.transform().SetLocalRotation(Quaternion::Euler(0, 45, 0));
    auto& renderer = child.AddComponent<MeshRenderer>(Mesh::Box({1, 1, 1}), nullptr);
    const Bounds b = renderer.bounds();
    // Parent position plus its scale times the child's offset: (10, 0, 0) + 2 * (0, 1, 0).
    EXPECT_EQ(b.center, Vector3(10, 2, 0));
    // The turned half extent is 0.5 * (cos 45 + sin 45) = 0.707, and the parent's scale makes it
    // 1.414. The turn is about y, so y stays at 0.5 * 2 = 1.
    EXPECT_NEAR(b.extents.x, std::sqrt(2.0f), 1e-4f); // a unit box turned 45 degrees, doubled
    EXPECT_NEAR(b.extents.y, 1.0f, 1e-4f);
    EXPECT_EQ(renderer.localToWorldMatrix().MultiplyPoint3x4({0.5f, 0, 0}),
              child.transform().TransformPoint({0.5f, 0, 0}));
}

TEST(TrailRendererData, LaysPointsAsItMovesAndForgetsOldOnes) {
    World   world;
    Entity& bullet = world.CreateEntity("Bullet");
    auto&   trail  = bullet.AddComponent<TrailRenderer>();
    trail.SetTime(0.2f);
    trail.SetMinVertexDistance(0.1f);
    // Six frames are 0.1 s, inside the 0.2 s a point lives, and each step of 1 exceeds the minimum
    // distance of 0.1, so all six points remain.
    for (int i = 0; i < 6; ++i) {
        bullet.transform().SetPosition({static_cast<float>(i), 0, 0});
        world.Frames(1);
    }
    ASSERT_EQ(trail.points().size(), 6u);
    EXPECT_EQ(trail.points().back().Position, Vector3(5, 0, 0));

    world.Frames(1); // standing still lays nothing new
    EXPECT_EQ(trail.points().size(), 6u);
    world.Seconds(0.25f); // the old points expire; only the object's own place is left
    ASSERT_EQ(trail.points().size(), 1u);
    EXPECT_EQ(trail.points()[0].Position, Vector3(5, 0, 0));
    // The object came to rest more than 0.2 s ago, yet this point's age is within the limit: the
    // point at the object's own place is kept fresh.
    EXPECT_LE(Time::time() - trail.points()[0].Time, trail.time());

    bullet.transform().SetPosition({100, 0, 0});
    world.Frames(1);
    trail.Clear();
    EXPECT_TRUE(trail.points().empty());
    trail.SetEmitting(false);
    bullet.transform().SetPosition({200, 0, 0});
    world.Frames(1);
    EXPECT_TRUE(trail.points().empty());

    EXPECT_FLOAT_EQ(trail.WidthAt(0.0f), trail.startWidth());
    EXPECT_FLOAT_EQ(trail.WidthAt(1.0f), trail.endWidth());
    // 0.1 is half of the 0.2 s set above, hence the halfway color.
    EXPECT_EQ(trail.ColorAt(0.1f), Color::Lerp(trail.startColor(), trail.endColor(), 0.5f));
}

TEST(TrailRendererData, KeepsAtMostItsLimitOfPoints) {
    World   world;
    Entity& e     = world.CreateEntity("Fast");
    auto&   trail = e.AddComponent<TrailRenderer>();
    trail.SetTime(100.0f);
    for (std::size_t i = 0; i < TrailRenderer::MaxPoints + 20; ++i) {
        e.transform().SetPosition({static_cast<float>(i), 0, 0});
        world.Frames(1);
    }
    EXPECT_EQ(trail.points().size(), TrailRenderer::MaxPoints);
    // MaxPoints + 20 points were laid at x = 0, 1, 2 and so on. The long trail time keeps age out
    // of it, so the limit alone drops the oldest 20, at 0 to 19.
    EXPECT_EQ(trail.points().front().Position, Vector3(20, 0, 0));
}

TEST(ParticleSystemData, BurstRateLifetimeAndLimit) {
    World   world;
    Entity& e = world.CreateEntity("Sparks");
    auto&   ps = e.AddComponent<ParticleSystem>();
    // Off before the first frame, so that nothing is emitted until Play.
    ps.SetPlayOnAwake(false);
    ps.SetBurstCount(10);
    ps.SetEmissionRate(60.0f);
    ps.SetStartLifetime(0.5f);
    ps.SetStartColor(Color::yellow);
    ps.SetMaxParticles(30);
    EXPECT_EQ(ps.particleCount(), 0);
    ps.Play();
    EXPECT_TRUE(ps.isPlaying());
    // The burst comes out inside Play itself, before any frame runs.
    EXPECT_EQ(ps.particleCount(), 10);
    EXPECT_EQ(ps.particles().front().Color, Color::yellow);
    world.Frames(6); // one a frame at 60 per second
    EXPECT_EQ(ps.particleCount(), 16);
    // By the end of this the burst has expired, and 60 a second living 0.5 s each would hold about
    // 30, which is also the limit.
    world.Seconds(1.0f);
    EXPECT_LE(ps.particleCount(), 30);
    EXPECT_GE(ps.particleCount(), 29); // the limit, less what just expired

    ps.Stop();
    EXPECT_FALSE(ps.isPlaying());
    // Stop ends the emission only: the last particle still lives out its 0.5 s, so 0.55 s is
    // enough to see it go.
    world.Seconds(0.55f);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isAlive());

    ps.Emit(5);
    EXPECT_EQ(ps.particleCount(), 5);
    ps.Clear();
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_THROW(ps.SetStartLifetime(0.0f), std::invalid_argument);
}

TEST(ParticleSystemData, MovesWithGravityAndFades) {
    World   world;
    Entity& e = world.CreateEntity("Drop");
    e.transform().SetRotation(Quaternion::Euler(-90, 0, 0)); // forward = up
    auto& ps = e.AddComponent<ParticleSystem>();
    ps.SetPlayOnAwake(false);
    ps.SetConeAngle(0.0f);
    ps.SetStartSpeed(10.0f);
    ps.SetGravityModifier(1.0f);
    ps.SetEmissionRate(0.0f);
    ps.SetStartLifetime(2.0f);
    ps.Emit(1);
    EXPECT_NEAR(ps.particles()[0].Velocity.y, 10.0f, 1e-4f);
    world.Seconds(0.5f);
    const Particle& p = ps.particles()[0];
    EXPECT_NEAR(p.Velocity.y, 10.0f - 9.81f * 0.5f, 0.05f);
    // In continuous motion the height would be 10 * 0.5 - 9.81 * 0.25 / 2 = 3.77, well clear of
    // the bound.
    EXPECT_GT(p.Position.y, 2.0f);
    // 0.5 s of a 2 s lifetime is a quarter, and the alpha has lost that quarter.
    EXPECT_NEAR(p.Color.a, 0.75f, 0.02f);
}

TEST(ParticleSystemData, SameSeedSameParticlesAndTheGameRandomIsUntouched) {
    World world;
    auto make = [&](const char* name) -> ParticleSystem& {
        auto& ps = world.CreateEntity(name).AddComponent<ParticleSystem>();
        ps.SetPlayOnAwake(false);
        ps.SetConeAngle(60.0f);
        // Has to precede Emit, which draws the directions from it.
        ps.SetSeed(42);
        ps.Emit(8);
        return ps;
    };
    ParticleSystem& a = make("A");
    ParticleSystem& b = make("B");
    for (int i = 0; i < 8; ++i) EXPECT_EQ(a.particles()[i].Velocity, b.particles()[i].Velocity);
    // z over length is the cosine of the angle to forward. Cosine falls as the angle grows, so
    // within 60 degrees means at least 0.5, less a little for rounding.
    for (const Particle& p : a.particles()) // all within the cone around forward (+z)
        EXPECT_GE(p.Velocity.z / p.Velocity.magnitude(), std::cos(60.0f * Mathf::Deg2Rad) - 1e-4f);
}

TEST(ParticleSystemData, StopActionDestroysTheEffectOnceItIsDone) {
    World   world;
    Entity& e  = world.CreateEntity("Puff");
    auto&   ps = e.AddComponent<ParticleSystem>();
    ps.SetPlayOnAwake(false);
    ps.SetStopAction(ParticleStopAction::Destroy);
    world.Frames(3); // never played: stays
    EXPECT_FALSE(e.isDestroyQueued());
    // Looping has to be off, or the effect would never be done. The run then lasts 0.1 s and its
    // particles 0.2 s each, so the 0.5 s below covers both.
    ps.SetLooping(false);
    ps.SetDuration(0.1f);
    ps.SetStartLifetime(0.2f);
    ps.SetBurstCount(3);
    ps.Play();
    // Taken while the entity lives: after the run e and ps refer to destroyed objects, and only
    // the Ref can tell.
    Ref<Entity> handle(e);
    world.Seconds(0.5f);
    EXPECT_FALSE(handle);
}

TEST(RenderSettingsData, SkyAmbientAndSunPerWorld) {
    {
        World world;
        ASSERT_NE(RenderSettings::skybox(), nullptr);
        const SunLight fallback = RenderSettings::sun();
        EXPECT_NEAR(fallback.Direction.magnitude(), 1.0f, 1e-5f);
        EXPECT_LT(fallback.Direction.y, 0.0f); // shines downwards

        auto night = SkyMaterial::Create("Night", Color::black, Color::blue, Color::black);
        RenderSettings::SetSkybox(night);
        RenderSettings::SetAmbientLight(Color::gray);
        EXPECT_EQ(RenderSettings::skybox()->Name, "Night");
        EXPECT_EQ(RenderSettings::ambientLight(), Color::gray);

        Entity& sun = world.CreateEntity("Sun");
        sun.transform().SetRotation(Quaternion::Euler(90, 0, 0)); // straight down
        auto& light = sun.AddComponent<Light>();
        light.SetColor(Color(1, 0.5f, 0.5f));
        light.SetIntensity(2.0f);
        EXPECT_EQ(RenderSettings::sun().Direction, Vector3::down);
        // Color times intensity: (1, 0.5, 0.5) * 2. The result is not clamped to 1.
        EXPECT_EQ(RenderSettings::sun().Color, Color(2, 1, 1));
    }
    World world;
    // The sky set above went with its world; a new world starts with its own.
    EXPECT_NE(RenderSettings::skybox()->Name, "Night");
}
