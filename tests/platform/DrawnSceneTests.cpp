// Draws small known scenes into a hidden window and probes pixels where the scene says things are.
#include <algorithm>
#include <filesystem>

#include <unistd.h>

#include "DrawnFixture.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Transform.hpp"
#include "engine/platform/ImageFile.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/RenderSettings.hpp"
#include "engine/render/TrailRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UI.hpp"

using namespace engine;
using platformtest::At;
using platformtest::Drawn;

namespace {

// The position is set before LookAt, because the direction to the target depends on where the
// camera stands.
Camera& AddCamera(World& world, Vector3 position, Vector3 lookAt) {
    Entity& e = world.CreateEntity("Camera");
    e.SetTag("MainCamera");
    e.transform().SetPosition(position);
    e.transform().LookAt(lookAt);
    return e.AddComponent<Camera>();
}

// Calls Material::Create for each mesh, so meshes of one colour are not handed a common material
// by this helper.
MeshRenderer& AddMesh(World& world, const Mesh& mesh, Color color, Vector3 position) {
    Entity& e = world.CreateEntity("Mesh");
    e.transform().SetPosition(position);
    return e.AddComponent<MeshRenderer>(mesh, Material::Create(color));
}

Canvas& AddCanvas(World& world) { return world.CreateEntity("Canvas").AddComponent<Canvas>(); }

// The element is created in the current world as a child of the canvas, so that world must be the
// one the canvas lives in. T has to bring a RectTransform with it, since the result of
// GetComponent is used without a check.
template <class T, class... Args>
T& AddElement(Canvas& canvas, Vector2 anchor, Vector2 position, Vector2 size, Args&&... args) {
    Entity& e = World::Current().CreateEntity("Element", &canvas.transform());
    T&      t = e.AddComponent<T>(std::forward<Args>(args)...);
    e.GetComponent<RectTransform>()->Place(anchor, position, size);
    return t;
}

} // namespace

TEST_F(Drawn, RedCubeIsDrawnAtItsProjectedPositionUnderTheSky) {
    // All three sky colours are the same green, so a probe of the sky gives the same answer at any
    // height.
    RenderSettings::SetSkybox(SkyMaterial::Create("test", Color(0.1f, 0.8f, 0.2f), Color(0.1f, 0.8f, 0.2f), Color(0.1f, 0.8f, 0.2f)));
    Camera& camera = AddCamera(*world, Vector3(0, 1, -6), Vector3(0, 0, 0));
    AddMesh(*world, Mesh::Box(Vector3(1, 1, 1)), Color::red, Vector3(0.8f, 0, 0));

    const ImagePixels image = Render();
    ASSERT_EQ(image.Width, platform->drawableWidth());
    // The projected point counts from the bottom left, as At expects. The colour limits that
    // follow are loose because lighting changes the cube's shade.
    const Vector3 screen = camera.WorldToScreenPoint(Vector3(0.8f, 0, 0));
    const auto    cube   = At(image, screen.x, screen.y);
    EXPECT_GT(cube.r, 100);
    EXPECT_LT(cube.g, 60);
    EXPECT_LT(cube.b, 60);
    // The cube sits right of centre: the centre column at its height is sky.
    const auto beside = At(image, screen.x - image.Width * 0.3f, screen.y);
    EXPECT_GT(beside.g, 150);
    // Two below the image height is the second row from the top once At has flipped it.
    const auto top = At(image, image.Width * 0.5f, image.Height - 2.0f);
    EXPECT_GT(top.g, 150);
    EXPECT_LT(top.r, 60);
}

TEST_F(Drawn, CameraBackgroundIsUsedWithoutASky) {
    RenderSettings::SetSkybox(nullptr);
    Camera& camera = AddCamera(*world, Vector3(0, 0, -5), Vector3::zero);
    camera.SetBackgroundColor(Color(0.0f, 0.0f, 1.0f));
    // The scene holds no meshes, so any pixel would do; this one is near the bottom left corner.
    const auto p = At(Render(), 10, 10);
    EXPECT_LT(p.r, 10);
    EXPECT_GT(p.b, 240);
}

TEST_F(Drawn, ABoxCastsItsShadowDownTheLight) {
    RenderSettings::SetSkybox(nullptr);
    // The small z offset keeps the view direction from being exactly parallel to the up axis,
    // where a look-at has no defined roll.
    Camera& camera = AddCamera(*world, Vector3(0, 10, -0.01f), Vector3::zero); // from above
    Entity& sun    = world->CreateEntity("Sun");
    sun.transform().SetRotation(Quaternion::LookRotation(Vector3(1, -1, 0).normalized()));
    sun.AddComponent<Light>();
    AddMesh(*world, Mesh::Plane(30, 30), Color(0.5f, 0.5f, 0.5f), Vector3::zero);
    AddMesh(*world, Mesh::Box(Vector3(1, 0.2f, 1)), Color(0.5f, 0.5f, 0.5f), Vector3(0, 2, 0));

    // Light travelling 45 degrees down towards +x lays the box's shadow two units along x.
    const ImagePixels image    = Render();
    const Vector3     shadowed = camera.WorldToScreenPoint(Vector3(2, 0, 0));
    // Mirrors the shadowed point, so both lie equally far from the middle of the view and differ
    // in the shadow alone.
    const Vector3     lit      = camera.WorldToScreenPoint(Vector3(-2, 0, 0));
    // Compares two points of the same grey plane instead of fixed values, so the test doesn't
    // depend on the exact light level.
    EXPECT_LT(At(image, shadowed.x, shadowed.y).r + 30, At(image, lit.x, lit.y).r);
}

// Odd indices are green or yellow boxes, even ones red or blue spheres, so each mesh comes in two
// colours. The sky plus a shadow and a lit call for two meshes makes 5 draws. Splitting the lit
// calls by colour would make 7 and break the limit, so colour has to vary within a batch.
TEST_F(Drawn, InstancedBatchesKeepDrawCallsLow) {
    AddCamera(*world, Vector3(0, 10, -30), Vector3::zero);
    const Color colors[] = {Color::red, Color::green, Color::blue, Color::yellow};
    // Lays out a grid of 20 by 20, one unit apart, from -10 to 9 in x and z.
    for (int i = 0; i < 400; ++i)
        AddMesh(*world, i % 2 ? Mesh::Box(Vector3(0.5f, 0.5f, 0.5f)) : Mesh::Sphere(0.3f), colors[i % 4],
                Vector3(static_cast<float>(i % 20) - 10.0f, 0, static_cast<float>(i / 20) - 10.0f));
    Render();
    const RenderStats& stats = platform->LastFrameStats();
    // A mesh is either drawn or culled, so the two counts must add up to what was created.
    EXPECT_EQ(stats.Instances + stats.Culled, 400);
    EXPECT_GT(stats.Instances, 300);
    EXPECT_LE(stats.DrawCalls, 6); // sky + (shadow + lit) per mesh
}

// The camera stands at z = -10 and looks towards +z. That leaves the box at the origin in view,
// one behind the camera and one far off to the side.
TEST_F(Drawn, MeshesOutsideTheViewAreCulled) {
    AddCamera(*world, Vector3(0, 0, -10), Vector3::zero);
    AddMesh(*world, Mesh::Box(Vector3::one), Color::white, Vector3::zero);
    AddMesh(*world, Mesh::Box(Vector3::one), Color::white, Vector3(0, 0, -20)); // behind the camera
    AddMesh(*world, Mesh::Box(Vector3::one), Color::white, Vector3(200, 0, 0));
    Render();
    EXPECT_EQ(platform->LastFrameStats().Instances, 1);
    EXPECT_EQ(platform->LastFrameStats().Culled, 2);
}

TEST_F(Drawn, ParticlesAndTrailsAreDrawn) {
    RenderSettings::SetSkybox(nullptr);
    Camera& camera = AddCamera(*world, Vector3(0, 0, -5), Vector3::zero);
    camera.SetBackgroundColor(Color::black);
    Entity& sparks = world->CreateEntity("Sparks");
    auto&   ps     = sparks.AddComponent<ParticleSystem>();
    // With no speed and a long lifetime, the single particle is still at the origin after the
    // frames run for the trail below.
    ps.SetStartSpeed(0.0f);
    ps.SetStartSize(1.0f);
    ps.SetStartLifetime(100.0f);
    ps.SetStartColor(Color::magenta);
    ps.Emit(1);

    Entity& bullet = world->CreateEntity("Bullet");
    bullet.transform().SetPosition(Vector3(-2, -1.5f, 0));
    auto& trail = bullet.AddComponent<TrailRenderer>();
    trail.SetWidths(0.4f, 0.4f);
    trail.SetTime(100.0f);
    trail.SetStartColor(Color::cyan);
    trail.SetEndColor(Color::cyan);
    // A frame runs after each step so the trail can record the position. The bullet goes from x =
    // -2 to 2 in steps of 0.4 and passes x = 0, the point probed later, at i = 5.
    for (int i = 0; i <= 10; ++i) {
        bullet.transform().SetPosition(Vector3(-2.0f + 0.4f * i, -1.5f, 0));
        Frames(1);
    }
    // Takes the picture without the extra frame that Render would run.
    const ImagePixels image = platform->RenderFrame(*world);
    const Vector3     centre = camera.WorldToScreenPoint(Vector3::zero);
    const auto        spark  = At(image, centre.x, centre.y);
    // Magenta has no green and cyan no red, so the low channel tells each of them from a white or
    // washed-out pixel.
    EXPECT_GT(spark.r, 150);
    EXPECT_GT(spark.b, 150);
    EXPECT_LT(spark.g, 60);
    const Vector3 along = camera.WorldToScreenPoint(Vector3(0, -1.5f, 0));
    const auto    ribbon = At(image, along.x, along.y);
    EXPECT_GT(ribbon.g, 150);
    EXPECT_GT(ribbon.b, 150);
    EXPECT_LT(ribbon.r, 60);
}

// The pixels of a button must be where the hit test finds it, whatever the window's size.
class ButtonPlacement : public Drawn, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(ButtonPlacement, PixelsOfAButtonAreWhereItsHitTestSays) {
    const auto [w, h] = GetParam();
    // Resized before the canvas is made and drawn, so the layout is worked out for the size under
    // test.
    platform->SetWindowSize(w, h);
    Canvas& canvas = AddCanvas(*world);
    auto&   image  = AddElement<Image>(canvas, Vector2(0.5f, 0.0f), Vector2(0, 300), Vector2(500, 160), Color(0.1f, 0.2f, 0.9f));
    auto&   button = image.entity().AddComponent<Button>();

    const ImagePixels pixels = Render();
    // Screen coordinates are used directly as pixel positions below, which holds when the image is
    // as large as the drawable.
    ASSERT_EQ(pixels.Width, platform->drawableWidth());
    ASSERT_EQ(pixels.Height, platform->drawableHeight());
    const Rect r = button.rectTransform().GetScreenRect();
    // Wide enough for the points two pixels in from the corners to lie inside the button.
    ASSERT_GT(r.width, 10.0f);
    // The centre and two opposite corners together catch a shift as well as a wrong scale. Staying
    // two pixels inside avoids blended edge pixels.
    for (Vector2 inside : {r.center(), Vector2(r.xMin() + 2, r.yMin() + 2), Vector2(r.xMax() - 2, r.yMax() - 2)}) {
        const auto p = At(pixels, inside.x, inside.y);
        EXPECT_GT(p.b, 180) << "at " << inside.x << "," << inside.y;
        EXPECT_LT(p.r, 60);
        EXPECT_EQ(UI::ButtonAt(inside), &button);
    }
    // Three pixels beyond the left and top edges, both the picture and the hit test must have left
    // the button.
    for (Vector2 outside : {Vector2(r.xMin() - 3, r.center().y), Vector2(r.center().x, r.yMax() + 3)}) {
        EXPECT_LT(At(pixels, outside.x, outside.y).b, 120) << "at " << outside.x << "," << outside.y;
        EXPECT_EQ(UI::ButtonAt(outside), nullptr);
    }
}

// One tall and one wide window, so the layout is tried at two different aspect ratios.
INSTANTIATE_TEST_SUITE_P(WindowSizes, ButtonPlacement, ::testing::Values(std::pair{540, 960}, std::pair{800, 600}));

TEST_F(Drawn, TextPixelsLieInsideTheLabel) {
    RenderSettings::SetSkybox(nullptr);
    AddCamera(*world, Vector3(0, 0, -5), Vector3::zero).SetBackgroundColor(Color::black);
    Canvas& canvas = AddCanvas(*world);
    auto&   label  = AddElement<Text>(canvas, Vector2(0.5f, 0.5f), Vector2::zero, Vector2(800, 200), "HELLO 42", 120);
    label.SetColor(Color::white);

    const ImagePixels image = Render();
    const Rect        r     = label.rectTransform().GetScreenRect();
    int inside = 0, outside = 0;
    // Both x and y run over the whole image. y counts from the bottom here, as it does in At and
    // in the label's rectangle, and the half added below tests the pixel's centre.
    for (int y = 0; y < image.Height; ++y)
        for (int x = 0; x < image.Width; ++x) {
            // Anything darker than half brightness is taken as background, which also leaves out
            // the faint edges of the letters.
            if (At(image, float(x), float(y)).r < 128) continue;
            (r.Contains(Vector2(x + 0.5f, y + 0.5f)) ? inside : outside)++;
        }
    // Without a minimum, a label that drew nothing would pass the check for stray pixels.
    EXPECT_GT(inside, 500);
    EXPECT_EQ(outside, 0);
}

// A quarter of the width is filled, from the left. The probe at 10 percent must therefore be red
// and the one at 60 percent must not.
TEST_F(Drawn, FilledImageShowsOnlyItsFilledPart) {
    Canvas& canvas = AddCanvas(*world);
    auto&   bar    = AddElement<Image>(canvas, Vector2(0.5f, 0.5f), Vector2::zero, Vector2(800, 100), Color::red);
    bar.SetType(ImageType::Filled);
    bar.SetFillMethod(FillMethod::Horizontal);
    bar.SetFillAmount(0.25f);
    const ImagePixels image = Render();
    const Rect        r     = bar.rectTransform().GetScreenRect();
    EXPECT_GT(At(image, r.xMin() + r.width * 0.1f, r.center().y).r, 200);
    EXPECT_LT(At(image, r.xMin() + r.width * 0.6f, r.center().y).r, 100);
}

TEST_F(Drawn, BuiltInSpriteIsDrawnAsItsShape) {
    Canvas& canvas = AddCanvas(*world);
    auto&   dot    = AddElement<Image>(canvas, Vector2(0.5f, 0.5f), Vector2::zero, Vector2(400, 400), Color::green);
    dot.SetSprite(Sprite{"Circle", "", Vector2(128, 128)});
    const ImagePixels image = Render();
    const Rect        r     = dot.rectTransform().GetScreenRect();
    EXPECT_GT(At(image, r.center().x, r.center().y).g, 200);
    // The corner is about 1.41 radii from the centre, so a sprite drawn as a plain square would
    // fail here.
    EXPECT_LT(At(image, r.xMin() + 3, r.yMin() + 3).g, 150); // the corner lies outside the circle
}

TEST_F(Drawn, ImagesOutsideAnyCanvasAreDrawnInTheWorldAsBars) {
    RenderSettings::SetSkybox(nullptr);
    Camera& camera = AddCamera(*world, Vector3(0, 0, -5), Vector3::zero);
    camera.SetBackgroundColor(Color::black);
    Entity& character = world->CreateEntity("Character");
    character.transform().SetPosition(Vector3(1, 1, 0));
    Entity& barEntity = world->CreateEntity("HpBar", &character.transform());
    auto&   back      = barEntity.AddComponent<Image>(Color::blue);
    // At this scale the 200 by 30 rectangle measures 2 by 0.3 world units. Centred on the
    // character at x = 1, it spans 0 to 2.
    barEntity.transform().SetLocalScale(Vector3(0.01f, 0.01f, 0.01f));
    back.rectTransform().SetSizeDelta(Vector2(200, 30)); // two world units by 0.3
    Entity& fillEntity = world->CreateEntity("Fill", &barEntity.transform());
    auto&   fill       = fillEntity.AddComponent<Image>(Color::red);
    // Takes on the size of the parent bar, so the fill amount is a share of the whole bar.
    fill.rectTransform().Stretch();
    fill.SetType(ImageType::Filled);
    // Half of the bar covers x 0 to 1. No fill method is set here, so the test relies on the
    // default filling from left to right.
    fill.SetFillAmount(0.5f);

    const ImagePixels image = Render();
    // Reads the pixel at a world x along the bar's middle line, y = 1.
    const auto probe = [&](float x) {
        const Vector3 p = camera.WorldToScreenPoint(Vector3(x, 1, 0));
        return At(image, p.x, p.y);
    };
    EXPECT_GT(probe(0.3f).r, 200); // the filled left half of the bar, which spans x 0..2
    EXPECT_GT(probe(1.6f).b, 200); // the background shows right of the fill
    EXPECT_LT(probe(1.6f).r, 60);
    EXPECT_LT(probe(-0.5f).r + probe(-0.5f).b, 30); // nothing left of the bar
}

// A phone has GLES 3.0: the same shaders and the same frame must work there.
TEST_F(Drawn, TheSameSceneDrawsThroughAGles3Context) {
    // Releases the fixture's platform first; assigning the new one directly would construct it
    // while the old one still existed.
    platform.reset();
    SdlPlatformOptions options;
    options.Hidden = true, options.FixedStep = true, options.Audio = false, options.Gles = true;
    platform = std::make_unique<SdlPlatform>(options);
    // Without this, a platform that fell back to another kind of context would let the test pass
    // without trying GLES.
    ASSERT_TRUE(platform->usesGles());
    RenderSettings::SetSkybox(SkyMaterial::Create("test", Color::green, Color::green, Color::green));
    Camera& camera = AddCamera(*world, Vector3(0, 1, -6), Vector3::zero);
    AddMesh(*world, Mesh::Sphere(1.0f), Color::red, Vector3::zero);
    Canvas& canvas = AddCanvas(*world);
    auto&   label  = AddElement<Image>(canvas, Vector2(0.5f, 0), Vector2(0, 200), Vector2(400, 100), Color::blue);

    const ImagePixels image  = Render();
    const Vector3     centre = camera.WorldToScreenPoint(Vector3::zero);
    EXPECT_GT(At(image, centre.x, centre.y).r, 100);
    // Near the top left corner, clear of the sphere and the image, where the green sky must show.
    EXPECT_GT(At(image, 5, image.Height - 5.0f).g, 200);
    const Vector2 button = label.rectTransform().GetScreenRect().center();
    EXPECT_GT(At(image, button.x, button.y).b, 200);
}

TEST_F(Drawn, SpriteFilesAreLoadedFromTheAssetsAndAMissingOneDrawsPlain) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("sprite-assets-" + std::to_string(::getpid()));
    ImagePixels magenta{4, 4, {}};
    // Sixteen opaque RGBA pixels fill the 4 by 4 image.
    for (int i = 0; i < 16; ++i) magenta.Rgba.insert(magenta.Rgba.end(), {255, 0, 255, 255});
    // Nothing here creates the folders, so WritePng is relied on to do it.
    ImageFile::WritePng(folder / "Sprites" / "magenta.png", magenta);
    // The asset root is shared by the whole process, so the old one is kept and put back after
    // drawing.
    const auto previousRoot = Resources::assetRoot();
    Resources::SetAssetRoot(folder);

    Canvas& canvas  = AddCanvas(*world);
    auto&   picture = AddElement<Image>(canvas, Vector2(0.5f, 0.5f), Vector2(0, 300), Vector2(300, 300), Color::white);
    picture.SetSprite(Sprite{"", "Sprites/magenta.png", Vector2(4, 4)});
    auto& missing = AddElement<Image>(canvas, Vector2(0.5f, 0.5f), Vector2(0, -300), Vector2(300, 300), Color::yellow);
    missing.SetSprite(Sprite{"", "Sprites/nowhere.png", Vector2(4, 4)});
    // The sprites are already assigned at this point, so the message expected at the end has to be
    // logged while the frame is drawn.
    Log::ClearCaptured();
    const ImagePixels image = Render();
    Resources::SetAssetRoot(previousRoot);
    // Cleaned up before the checks, as the picture is already in memory and a failed check then
    // leaves no files behind.
    std::filesystem::remove_all(folder);

    const Vector2 p = picture.rectTransform().GetScreenRect().center();
    EXPECT_GT(At(image, p.x, p.y).r, 200);
    EXPECT_GT(At(image, p.x, p.y).b, 200);
    // The image's own colour is white, so low green shows that the file's magenta was drawn and
    // not a plain rectangle.
    EXPECT_LT(At(image, p.x, p.y).g, 40);
    const Vector2 m = missing.rectTransform().GetScreenRect().center();
    EXPECT_GT(At(image, m.x, m.y).g, 200); // yellow, as a plain rectangle
    EXPECT_TRUE(Log::Contains("nowhere.png"));
}
