#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math/Color.hpp"
#include "engine/math/Rect.hpp"
#include "engine/platform/ImageFile.hpp"

namespace engine {

struct UiVertex;

// Where a block of text sits in its rect.
enum class TextAlignH { Left, Center, Right };
enum class TextAlignV { Top, Middle, Bottom };

struct TextStyle {
    float      Size        = 20.0f; // pixels (em height)
    bool       Bold        = false;
    TextAlignH AlignH      = TextAlignH::Center;
    TextAlignV AlignV      = TextAlignV::Middle;
    bool       Wrap        = true;
    float      LineSpacing = 1.0f;
};

// DejaVu Sans (regular and bold) baked once into one RGBA atlas with stb_truetype: white glyphs whose
// alpha is their coverage. The atlas also keeps a white patch and small pictures (the built-in
// sprites) beside the glyphs, so that a window of panels, buttons and labels draws as one batch.
// Lays text out into quads in pixels from the bottom-left. No GL here: the renderer uploads pixels().
class FontAtlas {
public:
    struct Glyph {
        float X0, Y0, X1, Y1; // quad at BakeSize, from the pen position, y down
        float U0, V0, U1, V1;
        float Advance;
    };
    struct Face {
        std::unordered_map<std::uint32_t, Glyph> Glyphs;
        float Ascent = 0, Descent = 0, LineGap = 0; // at BakeSize, y down, descent negative
    };

private:
    Face                      _faces[2]; // regular, bold
    std::vector<std::uint8_t> _pixels;   // RGBA
    int                       _width = 0, _height = 0;
    Rect                      _whiteUv;
    std::map<std::string, Rect, std::less<>> _imageUvs;

public:
    static constexpr float BakeSize  = 48.0f;
    static constexpr int   WhiteRows = 4;
    static constexpr const char* RegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* BoldPath    = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    static constexpr int   MaxImageSide = 128;

    // Throws std::runtime_error naming the file when a font is missing or unreadable. A missing bold
    // face falls back to the regular one. `images` (at most MaxImageSide square each) are kept by name.
    explicit FontAtlas(const std::filesystem::path& regular = RegularPath, const std::filesystem::path& bold = BoldPath,
                       const std::map<std::string, ImagePixels>& images = {});

    const std::vector<std::uint8_t>& pixels() const { return _pixels; }
    int                              width() const { return _width; }
    int                              height() const { return _height; }
    // A part of the atlas that is opaque white: plain rectangles drawn with it batch with the text.
    Rect                             whiteUv() const { return _whiteUv; }
    // Where an image given at construction lies (uv rows from the top), or null.
    const Rect*                      imageUv(std::string_view name) const;
    bool                             HasGlyph(std::uint32_t codepoint, bool bold = false) const;

    // ---- measuring and laying out
    float LineHeight(const TextStyle& style) const;
    float Measure(std::string_view utf8, float size, bool bold = false) const; // one line, pixels
    // Lines after wrapping to `maxWidth` (no wrap when <= 0 or style.Wrap is off); explicit newlines break.
    std::vector<std::string_view> BreakLines(std::string_view utf8, const TextStyle& style, float maxWidth) const;
    // The largest size from style.Size down to minSize whose wrapped text fits the rect.
    float FitSize(std::string_view utf8, const TextStyle& style, const Rect& rect, float minSize) const;
    // Appends quads (4 vertices, 6 indices each; indices relative to `vertices` as it grows).
    void Layout(std::string_view utf8, const TextStyle& style, const Rect& rect, Color color, std::vector<UiVertex>& vertices,
                std::vector<std::uint32_t>& indices) const;

    static std::vector<std::uint32_t> DecodeUtf8(std::string_view utf8); // bad bytes become U+FFFD

private:
    const Face&  FaceOf(bool bold) const { return _faces[bold ? 1 : 0]; }
    const Glyph* Find(const Face& face, std::uint32_t codepoint) const;
};

} // namespace engine
