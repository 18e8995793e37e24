// The CPU side of drawing: text layout, built-in sprites, levels of detail, image files. No display needed.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/FontAtlas.hpp"
#include "engine/platform/GlRenderer.hpp"
#include "engine/platform/ImageFile.hpp"
#include "engine/platform/SpriteShapes.hpp"

using namespace engine;

namespace {

// Built on the first call and then shared by the tests in this program, so the font is loaded
// once; it is const, so no test can change it for another.
const FontAtlas& Font() {
    static const FontAtlas font;
    return font;
}

} // namespace

TEST(FontAtlas, WrapsAtSpacesToFitAndKeepsExplicitBreaks) {
    TextStyle style;
    style.Size        = 20.0f;
    // Three quarters of the whole text's width holds either word but not both, so the space
    // becomes a break. Together with the explicit one, that gives three lines.
    const float width = Font().Measure("hello world", 20.0f) * 0.75f; // room for one word
    const auto  lines = Font().BreakLines("hello world\nagain", style, width);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "hello");
    EXPECT_EQ(lines[1], "world");
    EXPECT_EQ(lines[2], "again");
    style.Wrap = false;
    EXPECT_EQ(Font().BreakLines("hello world", style, width).size(), 1u);
    // A word wider than the rect stands alone instead of vanishing.
    style.Wrap = true;
    EXPECT_EQ(Font().BreakLines("incomprehensibilities", style, 5.0f).size(), 1u);
}

TEST(FontAtlas, MeasuresInProportionToSizeAndBoldIsWider) {
    const float small = Font().Measure("Score 120", 10.0f);
    // Three times the size must give three times the width; the small tolerance allows for float
    // rounding.
    EXPECT_NEAR(Font().Measure("Score 120", 30.0f), small * 3.0f, 0.01f);
    EXPECT_GT(Font().Measure("Score 120", 10.0f, true), small);
    EXPECT_FLOAT_EQ(Font().Measure("", 10.0f), 0.0f);
}

TEST(FontAtlas, BestFitShrinksUntilTheTextFits) {
    TextStyle style;
    style.Size       = 80.0f;
    const Rect  rect(0, 0, 200, 60);
    // The last argument is the smallest size allowed, so the answer must lie from 10 up to, but
    // not including, the starting 80.
    const float size = Font().FitSize("A rather long label", style, rect, 10.0f);
    EXPECT_LT(size, 80.0f);
    EXPECT_GE(size, 10.0f);
    style.Size = size;
    // Breaks the text again at the size found, since that size decides where lines end, and allows
    // half a pixel of rounding per line.
    for (auto line : Font().BreakLines("A rather long label", style, rect.width)) EXPECT_LE(Font().Measure(line, size), rect.width + 0.5f);
    EXPECT_FLOAT_EQ(Font().FitSize("Hi", style, Rect(0, 0, 1000, 1000), 10.0f), size); // fits already: unchanged
}

TEST(FontAtlas, LayoutStaysInsideItsRectForEveryAlignment) {
    const Rect rect(100, 200, 300, 120);
    for (TextAlignH h : {TextAlignH::Left, TextAlignH::Center, TextAlignH::Right})
        for (TextAlignV v : {TextAlignV::Top, TextAlignV::Middle, TextAlignV::Bottom}) {
            TextStyle style;
            style.Size = 24.0f, style.AlignH = h, style.AlignV = v;
            std::vector<UiVertex>      vertices;
            std::vector<std::uint32_t> indices;
            Font().Layout("Two lines of\nshort text", style, rect, Color::white, vertices, indices);
            ASSERT_FALSE(vertices.empty());
            // Each glyph is a quad of 4 vertices and 6 indices. Multiplying crosswise avoids a
            // division that could round: 10 quads give 60 * 4 = 40 * 6.
            EXPECT_EQ(indices.size() * 4, vertices.size() * 6);
            for (const UiVertex& q : vertices) {
                // The slack of 2 on each side lets glyph quads reach slightly past the rect
                // without failing.
                EXPECT_GE(q.x, rect.xMin() - 2.0f);
                EXPECT_LE(q.x, rect.xMax() + 2.0f);
                EXPECT_GE(q.y, rect.yMin() - 2.0f);
                EXPECT_LE(q.y, rect.yMax() + 2.0f);
            }
        }
}

TEST(FontAtlas, DecodesUtf8AndReplacesBrokenBytes) {
    // One, two and three byte sequences in a row. For the second, the low bits of C3 and A9 join
    // as 3 * 64 + 0x29 = 0xE9.
    EXPECT_EQ(FontAtlas::DecodeUtf8("a\xC3\xA9\xE2\x98\x85"), (std::vector<std::uint32_t>{'a', 0xE9, 0x2605}));
    // A lead byte with nothing after it gives one replacement character, and the decoder must not
    // read past the end.
    EXPECT_EQ(FontAtlas::DecodeUtf8("\xC3"), (std::vector<std::uint32_t>{0xFFFD}));
    // FF can't occur in UTF-8. Only that byte is replaced; the x after it survives.
    EXPECT_EQ(FontAtlas::DecodeUtf8("\xFFx"), (std::vector<std::uint32_t>{0xFFFD, 'x'}));
    EXPECT_TRUE(Font().HasGlyph(0x2605)); // the star that score labels use
    EXPECT_TRUE(Font().HasGlyph(0xE9, true));
}

TEST(FontAtlas, MissingFontIsAClearError) {
    try {
        // The constructor has to throw here; if it returns, the next line fails the test. The
        // message must name the path so that a user can see which file was wanted.
        FontAtlas missing("/nonexistent/font.ttf");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/font.ttf"), std::string::npos);
    }
}

TEST(SpriteShapes, ShapesAreOpaqueInsideAndClearInTheCorner) {
    for (std::string_view name : SpriteShapes::Names()) {
        SCOPED_TRACE(std::string(name));
        const auto image = SpriteShapes::Make(name);
        ASSERT_TRUE(image.has_value());
        ASSERT_EQ(image->Rgba.size(), static_cast<std::size_t>(SpriteShapes::Size * SpriteShapes::Size * 4));
        // Rows follow each other with four bytes per pixel, and alpha is the fourth, hence the +
        // 3.
        const auto alpha = [&](int x, int y) { return image->Rgba[(static_cast<std::size_t>(y) * SpriteShapes::Size + x) * 4 + 3]; };
        // Ring and Cross are exempt from the opaque check near the middle, and sliced sprites from
        // the clear corner check below.
        if (name != "Ring" && name != "Cross") {
            EXPECT_EQ(alpha(SpriteShapes::Size / 2, SpriteShapes::Size / 2 + 8), 255);
        }
        if (!SpriteShapes::IsSliced(name)) {
            EXPECT_EQ(alpha(1, 1), 0);
        }
    }
    EXPECT_FALSE(SpriteShapes::Make("NoSuchShape").has_value());
}

TEST(LevelOfDetail, SmallCurvedMeshesLoseSegmentsFlatOnesNever) {
    struct Case {
        Mesh  Shape;
        float RadiusPixels;
        int   Segments;
    };
    // The 24 segment sphere is still whole at a radius of 20 pixels, halves at 10 and goes no
    // lower at 0.5. The capsule drops from 32 to 8 at 5 pixels, and the box keeps its single
    // segment however small it gets.
    const Case cases[] = {
        {Mesh::Sphere(1, 24), 200.0f, 24}, {Mesh::Sphere(1, 24), 20.0f, 24}, {Mesh::Sphere(1, 24), 10.0f, 12},
        {Mesh::Sphere(1, 24), 0.5f, 12},   {Mesh::Capsule(1, 3, 32), 5.0f, 8}, {Mesh::Box(Vector3::one), 0.5f, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GlRenderer::LevelOfDetail(c.Shape, c.RadiusPixels).Segments, c.Segments) << c.RadiusPixels << " px";
}

TEST(ImageFile, WritesAndReadsBackAPng) {
    const auto  dir = std::filesystem::temp_directory_path() / "image-file-test" / "nested";
    // One opaque red pixel and one blue pixel with alpha 128, so a loss of transparency or a swap
    // of channels would show in the comparison.
    ImagePixels image{2, 1, {255, 0, 0, 255, 0, 0, 255, 128}};
    // The test makes no folders itself, so WritePng has to create both levels of the path.
    ImageFile::WritePng(dir / "a.png", image);
    const ImagePixels back = ImageFile::Load(dir / "a.png");
    EXPECT_EQ(back.Width, 2);
    EXPECT_EQ(back.Height, 1);
    EXPECT_EQ(back.Rgba, image.Rgba);
    EXPECT_THROW(ImageFile::Load(dir / "missing.png"), std::runtime_error);
    // 3 by 3 pixels need 36 bytes, and 3 are given.
    EXPECT_THROW(ImageFile::WritePng(dir / "bad.png", ImagePixels{3, 3, {1, 2, 3}}), std::invalid_argument);
    std::filesystem::remove_all(dir.parent_path());
}
