// Sprites whose pixels a program made are drawn like any other, and new pixels under a name are seen.
#include "DrawnFixture.hpp"
#include "engine/platform/ImageFile.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/GeneratedSprites.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PixelCanvas.hpp"
#include "engine/ui/RectTransform.hpp"

using namespace engine;
using platformtest::At;
using platformtest::Drawn;

namespace {

// An 8 by 8 block with every pixel the same, so a test may sample wherever the sprite is drawn
// without caring about scaling or filtering.
SpritePixels Solid(Color color) {
    PixelCanvas canvas(8, 8);
    canvas.FillRect(0, 0, 8, 8, color);
    return canvas.ToPixels();
}

} // namespace

TEST(GeneratedSprites, RefusePixelsThatDoNotMatchTheirSize) {
    // Pixels take four bytes each: 4 by 4 needs 64 and gets 10, while 3 by 2 below needs exactly
    // the 24 it gets. An empty name is refused even when the pixels are good.
    EXPECT_THROW(GeneratedSprites::Register("Test/Short", SpritePixels{4, 4, std::vector<std::uint8_t>(10)}), std::invalid_argument);
    EXPECT_THROW(GeneratedSprites::Register("", Solid(Color::red)), std::invalid_argument);
    const Sprite sprite = GeneratedSprites::Register("Test/Fine", SpritePixels{3, 2, std::vector<std::uint8_t>(24)});
    EXPECT_EQ(sprite.Size, Vector2(3, 2));
}

TEST(PixelCanvas, ARingLeavesItsMiddleClearAndAnOutlineGoesBeneath) {
    PixelCanvas canvas(64, 64);
    // The ring covers distances of 10 to 20 from the centre, so (32, 17), about 15 away, is solid.
    // The outline reaches 3 further, which takes in (32, 10) at about 22.
    canvas.FillRing({32, 32}, 20, 10, Color::red);
    EXPECT_EQ(canvas.At(32, 32).a, 0.0f);
    EXPECT_GT(canvas.At(32, 17).a, 0.99f);
    canvas.Outline(Color::black, 3);
    EXPECT_GT(canvas.At(32, 17).r, 0.99f) << "the shape stays on top";
    EXPECT_GT(canvas.At(32, 10).a, 0.9f) << "a band just outside it";
    EXPECT_LT(canvas.At(32, 10).r, 0.01f);
    EXPECT_EQ(canvas.At(2, 2).a, 0.0f);
}

TEST_F(Drawn, AGeneratedSpriteIsDrawnAndRedrawnWhenItsPixelsChange) {
    Canvas& canvas = world->CreateEntity("Canvas").AddComponent<Canvas>();
    Entity& e      = world->CreateEntity("Picture", &canvas.transform());
    Image&  image  = e.AddComponent<Image>(Color::white);
    e.GetComponent<RectTransform>()->Place(Vector2(0.5f, 0.5f), Vector2::zero, Vector2(300, 300));
    image.SetSprite(GeneratedSprites::Register("Test/Swatch", Solid(Color::cyan)));

    const Vector2 centre = image.rectTransform().GetScreenRect().center();
    ImagePixels   frame  = Render();
    EXPECT_LT(At(frame, centre.x, centre.y).r, 40);
    EXPECT_GT(At(frame, centre.x, centre.y).b, 200);

    // SetSprite is not called again: the image still holds the sprite from the first Register, so
    // the new pixels must reach it through the shared name.
    GeneratedSprites::Register("Test/Swatch", Solid(Color::red));
    frame = Render();
    EXPECT_GT(At(frame, centre.x, centre.y).r, 200);
    EXPECT_LT(At(frame, centre.x, centre.y).b, 40);
}
