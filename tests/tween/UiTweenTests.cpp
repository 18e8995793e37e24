/*
 * Runs the tween shortcuts on real Image, Text and RectTransform components, first to their end
 * values and then with the image destroyed midway. All tweens of the first test share one world
 * and the same half second.
 */
#include "engine/core/Entity.hpp"
#include "engine/core/World.hpp"
#include "engine/tween/GraphicTweens.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

#include <gtest/gtest.h>

namespace {

using namespace engine;

TEST(UiTweens, FadesImagesAndTextsAndMovesAnchoredPositions) {
    World   world;
    Entity& panel = world.CreateEntity("Panel");
    Image&  image = panel.AddComponent<Image>(Color(1.0f, 0.5f, 0.0f, 1.0f));
    Entity& label = world.CreateEntity("Label");
    Text&   text  = label.AddComponent<Text>("Go");
    // Nobody added this component by hand; it comes with the Image. The assertion stops the test
    // before a null pointer is dereferenced.
    RectTransform* rect = panel.GetComponent<RectTransform>();
    ASSERT_NE(rect, nullptr);

    DOFade(image, 0.0f, 0.5f);
    DOFade(text, 0.5f, 0.5f).SetUpdate(true);
    DOFillAmount(image, 0.25f, 0.5f);
    DOAnchorPos(*rect, Vector2(0.0f, 300.0f), 0.5f);
    // Overlaps with the tween above, which drives x towards 0. The later tween has to win on x,
    // giving 40, and leave y to reach 300.
    DOAnchorPosX(*panel.GetComponent<RectTransform>(), 40.0f, 0.5f);
    world.Seconds(0.5f);

    EXPECT_TRUE(image.color() == Color(1.0f, 0.5f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(text.color().a, 0.5f);
    EXPECT_FLOAT_EQ(image.fillAmount(), 0.25f);
    EXPECT_NEAR(rect->anchoredPosition().x, 40.0f, 1e-3f);
    EXPECT_NEAR(rect->anchoredPosition().y, 300.0f, 1e-3f);
}

TEST(UiTweens, FadeOfADestroyedImageEndsQuietly) {
    World   world;
    Entity& panel = world.CreateEntity("Panel");
    Image&  image = panel.AddComponent<Image>();
    bool    done  = false;
    DOFade(image, 0.0f, 0.5f).OnComplete([&] { done = true; });
    world.Frames(2);
    world.Destroy(image);
    world.Seconds(1.0f);
    EXPECT_FALSE(done);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

} // namespace
