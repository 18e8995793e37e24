/*
 * Bakes a regular and a bold face into one RGBA texture, together with solid white rows and a grid
 * of small pictures, and lays out text as quads over it. The constructor does all the baking; the
 * text functions only read its glyph tables. Text goes through BreakLines, which measures
 * candidate lines with Measure, and then Layout, which walks the same decoded code points and
 * advances, so measured and drawn widths agree. Glyph metrics are kept at BakeSize and scaled by
 * Size / BakeSize on use. Atlas rows run downwards while screen coordinates run upwards, so Layout
 * flips between them.
 */
#include "engine/platform/FontAtlas.hpp"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#define STB_RECT_PACK_IMPLEMENTATION
#define STBRP_STATIC
#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/platform/GlRenderer.hpp"

namespace engine {

namespace {

// Symbols the games' labels use beyond Latin-1.
constexpr std::uint32_t ExtraCodepoints[] = {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC,
                                             0x2190, 0x2191, 0x2192, 0x2193, 0x25B6, 0x25C0, 0x2605, 0x2606, 0x2665,
                                             0x2713, 0x2715, 0x221E, 0xFFFD};

// Reads the whole file or throws. stb_truetype gets a bare pointer with no length, so a stub of a
// file has to be turned away here.
std::vector<unsigned char> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("FontAtlas: cannot open the font " + path.string());
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12) throw std::runtime_error("FontAtlas: the font " + path.string() + " is empty or truncated");
    return bytes;
}

// Working data for one face while the constructor runs. stb_truetype reads from Data without
// copying it, so the bytes must stay put until the metrics are taken.
struct PackedFace {
    std::vector<unsigned char>   Data;
    std::vector<stbtt_packedchar> Ascii, Latin, Extra;
};

// Tries to pack both faces into a bitmap of the given size and returns false if something does not
// fit. Coverage and glyph arrays are reset on entry, so the caller can simply try again with a
// larger height.
bool PackFaces(std::vector<PackedFace>& faces, std::vector<std::uint8_t>& coverage, int width, int height) {
    coverage.assign(static_cast<std::size_t>(width) * height, 0);
    stbtt_pack_context pc;
    if (!stbtt_PackBegin(&pc, coverage.data(), width, height, 0, 1, nullptr)) return false;
    // Glyphs are rasterized at twice the resolution each way, which keeps them smooth when scaled
    // or placed between pixels. This must be set before the ranges are packed.
    stbtt_PackSetOversampling(&pc, 2, 2);
    bool ok = true;
    for (PackedFace& f : faces) {
        f.Ascii.assign(95, {});
        f.Latin.assign(96, {});
        f.Extra.assign(std::size(ExtraCodepoints), {});
        int extras[std::size(ExtraCodepoints)];
        for (std::size_t i = 0; i < std::size(ExtraCodepoints); ++i) extras[i] = static_cast<int>(ExtraCodepoints[i]);
        stbtt_pack_range ranges[3] = {};
        // The first two ranges cover code points 32 to 126 and 160 to 255. The third takes its
        // code points from the extras array, so its start value is unused.
        ranges[0] = {FontAtlas::BakeSize, 32, nullptr, 95, f.Ascii.data(), 0, 0};
        ranges[1] = {FontAtlas::BakeSize, 160, nullptr, 96, f.Latin.data(), 0, 0};
        ranges[2] = {FontAtlas::BakeSize, 0, extras, static_cast<int>(std::size(ExtraCodepoints)), f.Extra.data(), 0, 0};
        // The call stands left of && so that a face is still packed after an earlier one failed.
        ok = stbtt_PackFontRanges(&pc, f.Data.data(), 0, ranges, 3) != 0 && ok;
    }
    stbtt_PackEnd(&pc);
    return ok;
}

} // namespace

// Throws if the regular font cannot be read, if either face cannot be parsed, if the glyphs do not
// fit or if a picture has a bad size. A bold file that cannot be read is replaced by the regular
// one.
FontAtlas::FontAtlas(const std::filesystem::path& regular, const std::filesystem::path& bold,
                     const std::map<std::string, ImagePixels>& images) {
    std::vector<PackedFace> faces(2);
    faces[0].Data = ReadFile(regular);
    try {
        faces[1].Data = ReadFile(bold);
    } catch (const std::runtime_error&) {
        faces[1].Data = faces[0].Data; // plain text still reads; only the weight is lost
    }
    for (PackedFace& f : faces) {
        stbtt_fontinfo info;
        if (!stbtt_InitFont(&info, f.Data.data(), stbtt_GetFontOffsetForIndex(f.Data.data(), 0)))
            throw std::runtime_error("FontAtlas: " + regular.string() + " (or its bold face) is not a TrueType font");
    }

    std::vector<std::uint8_t> coverage;
    _width = 1024, _height = 512;
    // The width stays at 1024 while the height doubles from 512 up to 4096; a failure at 4096
    // throws.
    while (!PackFaces(faces, coverage, _width, _height)) {
        if (_height >= 4096) throw std::runtime_error("FontAtlas: the glyphs do not fit a 1024 x 4096 atlas");
        _height *= 2;
    }

    // A few fully covered rows below the glyphs let plain rectangles share the text's texture, so a
    // window of buttons and labels stays one batch.
    const int packedHeight = _height;
    // Then the pictures in cells of MaxImageSide plus a clear border, so filtering never bleeds.
    constexpr int cell = MaxImageSide + 4;
    const int     perRow = _width / cell;
    // Rounds up: with 7 cells to a row, 8 pictures need (8 + 6) / 7 = 2 rows, and no pictures need
    // none.
    const int     imageRows = (static_cast<int>(images.size()) + perRow - 1) / perRow;
    const int     imagesTop = packedHeight + WhiteRows;
    _height = imagesTop + imageRows * cell;
    // Everything starts as opaque white, then glyph coverage replaces the alpha, so the vertex
    // colour alone tints the text. The index i fits both buffers because they share a width and
    // the glyphs come first. The white rows are left as they are.
    _pixels.assign(static_cast<std::size_t>(_width) * _height * 4, 255);
    for (std::size_t i = 0; i < coverage.size(); ++i) _pixels[i * 4 + 3] = coverage[i];
    for (int y = imagesTop; y < _height; ++y)
        for (int x = 0; x < _width; ++x) _pixels[(static_cast<std::size_t>(y) * _width + x) * 4 + 3] = 0;
    // Starts one row below the glyphs, so filtering at the edge does not pick up their alpha.
    _whiteUv = Rect(0.25f, (packedHeight + 1.0f) / float(_height), 0.5f, 1.0f / float(_height));

    int index = 0;
    for (const auto& [name, image] : images) {
        if (image.Width <= 0 || image.Height <= 0 || image.Width > MaxImageSide || image.Height > MaxImageSide ||
            image.Rgba.size() != static_cast<std::size_t>(image.Width) * image.Height * 4)
            throw std::invalid_argument("FontAtlas: the picture \"" + name + "\" is not an RGBA image of at most " +
                                        std::to_string(MaxImageSide) + " pixels a side");
        // The offset of 2 splits the cell's 4 spare pixels evenly around a full-size picture. With
        // 7 cells to a row, index 8 lands in column 1 of the second row.
        const int x0 = (index % perRow) * cell + 2, y0 = imagesTop + (index / perRow) * cell + 2;
        for (int y = 0; y < image.Height; ++y)
            std::copy_n(&image.Rgba[static_cast<std::size_t>(y) * image.Width * 4], image.Width * 4,
                        &_pixels[(static_cast<std::size_t>(y0 + y) * _width + x0) * 4]);
        // Half a texel in from the edges: the outermost pixels are sampled at their centres.
        _imageUvs[name] = Rect((x0 + 0.5f) / float(_width), (y0 + 0.5f) / float(_height), (image.Width - 1.0f) / float(_width),
                               (image.Height - 1.0f) / float(_height));
        ++index;
    }

    // Runs after the white and picture rows are added, because the texture coordinates divide by
    // the final height: a glyph edge at row 350 of a 700-row atlas gets v = 0.5.
    for (int fi = 0; fi < 2; ++fi) {
        PackedFace&    f = faces[fi];
        Face&          face = _faces[fi];
        stbtt_fontinfo info;
        stbtt_InitFont(&info, f.Data.data(), stbtt_GetFontOffsetForIndex(f.Data.data(), 0));
        int ascent = 0, descent = 0, gap = 0;
        stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
        const float scale = stbtt_ScaleForPixelHeight(&info, BakeSize);
        // The scale makes ascent minus descent equal to BakeSize. Descent is negative, being
        // measured upwards from the baseline.
        face.Ascent = ascent * scale, face.Descent = descent * scale, face.LineGap = gap * scale;
        auto add = [&](std::uint32_t cp, const stbtt_packedchar& c) {
            // Leaves out entries with neither a box nor an advance. A blank with an advance stays,
            // because it must still move the pen.
            if (c.x1 <= c.x0 && c.xadvance <= 0.0f) return;
            face.Glyphs[cp] = {c.xoff, c.yoff, c.xoff2, c.yoff2, c.x0 / float(_width), c.y0 / float(_height),
                               c.x1 / float(_width), c.y1 / float(_height), c.xadvance};
        };
        // Array positions map back to code points by the start of their range: Ascii[33] is 32 +
        // 33 = 65, the letter A.
        for (int i = 0; i < 95; ++i) add(32 + i, f.Ascii[i]);
        for (int i = 0; i < 96; ++i) add(160 + i, f.Latin[i]);
        // For a symbol the font lacks, the packer supplies the font's missing-glyph shape. Leaving
        // it out lets Find fall back to U+FFFD instead.
        for (std::size_t i = 0; i < std::size(ExtraCodepoints); ++i)
            if (stbtt_FindGlyphIndex(&info, static_cast<int>(ExtraCodepoints[i])) != 0) add(ExtraCodepoints[i], f.Extra[i]);
    }
}

// Returns null for an unknown name. The pointer leads into _imageUvs, so it must not be kept
// longer than the atlas.
const Rect* FontAtlas::imageUv(std::string_view name) const {
    auto it = _imageUvs.find(name);
    return it != _imageUvs.end() ? &it->second : nullptr;
}

// Looks only for the glyph itself; unlike Find, it does not count the U+FFFD substitute as a
// match.
bool FontAtlas::HasGlyph(std::uint32_t codepoint, bool bold) const { return FaceOf(bold).Glyphs.count(codepoint) > 0; }

// Can return null for a control character, or when the face lacks both the glyph and U+FFFD, so
// callers must check.
const FontAtlas::Glyph* FontAtlas::Find(const Face& face, std::uint32_t cp) const {
    auto it = face.Glyphs.find(cp);
    if (it != face.Glyphs.end()) return &it->second;
    if (cp < 32) return nullptr; // control characters take no room
    it = face.Glyphs.find(0xFFFD);
    return it != face.Glyphs.end() ? &it->second : nullptr;
}

std::vector<std::uint32_t> FontAtlas::DecodeUtf8(std::string_view s) {
    std::vector<std::uint32_t> out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const auto    b    = static_cast<unsigned char>(s[i]);
        int           len  = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        // Keeps the payload bits of the lead byte; each continuation byte then adds six. E2 82 AC
        // starts as 2, becomes 0x82 and ends as 0x20AC, the euro sign.
        std::uint32_t cp   = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        bool          good = len > 0 && i + len <= s.size();
        for (int k = 1; good && k < len; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            good         = (c >> 6) == 2;
            cp           = (cp << 6) | (c & 0x3F);
        }
        // A bad byte costs one U+FFFD and one step, so decoding always moves on and can pick up
        // again at the next byte. A text cut off after E2 82 gives two of them.
        if (!good) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

// Ascent minus descent scales to exactly style.Size, so the line height is the size plus the
// scaled gap, times LineSpacing.
float FontAtlas::LineHeight(const TextStyle& style) const {
    const Face& f = FaceOf(style.Bold);
    return (f.Ascent - f.Descent + f.LineGap) * (style.Size / BakeSize) * style.LineSpacing;
}

// Sums advances without kerning, as Layout does. Line breaks are not treated specially, so pass
// one line at a time.
float FontAtlas::Measure(std::string_view utf8, float size, bool bold) const {
    const Face& face  = FaceOf(bold);
    float       width = 0.0f;
    for (std::uint32_t cp : DecodeUtf8(utf8))
        if (const Glyph* g = Find(face, cp)) width += g->Advance;
    return width * (size / BakeSize);
}

// Returns views into text, so the caller's string must outlive them. There is at least one line,
// even for empty text, which Layout relies on when it subtracts one from the count. A trailing
// newline adds an empty last line.
std::vector<std::string_view> FontAtlas::BreakLines(std::string_view text, const TextStyle& style, float maxWidth) const {
    std::vector<std::string_view> lines;
    const bool wrap = style.Wrap && maxWidth > 0.0f;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view paragraph = text.substr(start, end - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
        if (!wrap || Measure(paragraph, style.Size, style.Bold) <= maxWidth) {
            lines.push_back(paragraph);
        } else {
            // Greedy: as many words as fit; a word wider than the rect stands alone.
            std::size_t lineStart = 0, lastFit = std::string_view::npos, pos = 0;
            while (pos <= paragraph.size()) {
                std::size_t space = paragraph.find(' ', pos);
                if (space == std::string_view::npos) space = paragraph.size();
                const std::string_view candidate = paragraph.substr(lineStart, space - lineStart);
                // Without an earlier break there is nowhere to cut, so a first word that is too
                // wide is accepted and the line ends right after it.
                if (Measure(candidate, style.Size, style.Bold) > maxWidth && lastFit != std::string_view::npos) {
                    lines.push_back(paragraph.substr(lineStart, lastFit - lineStart));
                    lineStart = lastFit + 1;
                    while (lineStart < paragraph.size() && paragraph[lineStart] == ' ') ++lineStart;
                    lastFit = std::string_view::npos;
                    pos     = lineStart;
                    continue;
                }
                lastFit = space;
                pos     = space + 1;
            }
            if (lineStart < paragraph.size()) lines.push_back(paragraph.substr(lineStart));
        }
        if (end == text.size()) break;
        start = end + 1;
    }
    return lines;
}

// Shrinks the size until the wrapped text fits, and returns the minimum without testing it, so the
// result may still overflow.
float FontAtlas::FitSize(std::string_view utf8, const TextStyle& style, const Rect& rect, float minSize) const {
    TextStyle s = style;
    minSize     = std::max(1.0f, std::min(minSize, style.Size));
    // Steps are 5 percent but at least 1, so the loop ends: 40 goes to 38, then 36.1, and from 20
    // down it drops by 1. Lines are broken anew each time, since a smaller size fits more words.
    for (; s.Size > minSize; s.Size = std::max(minSize, s.Size - std::max(1.0f, s.Size * 0.05f))) {
        const auto lines = BreakLines(utf8, s, rect.width);
        float      widest = 0.0f;
        for (auto l : lines) widest = std::max(widest, Measure(l, s.Size, s.Bold));
        const float height = LineHeight(s) * static_cast<float>(lines.size());
        if (widest <= rect.width + 0.5f && height <= rect.height + 0.5f) return s.Size;
    }
    return minSize;
}

// Appends to the buffers without clearing them, so several texts can share one batch.
void FontAtlas::Layout(std::string_view utf8, const TextStyle& style, const Rect& rect, Color color, std::vector<UiVertex>& vertices,
                       std::vector<std::uint32_t>& indices) const {
    if (utf8.empty() || style.Size <= 0.0f || color.a <= 0.0f) return;
    const Face&  face   = FaceOf(style.Bold);
    const float  scale  = style.Size / BakeSize;
    const auto   lines  = BreakLines(utf8, style, rect.width);
    const float  lineH  = LineHeight(style);
    const float  ascent = face.Ascent * scale, descent = face.Descent * scale;
    // Runs from the top of the first line to the bottom of the last: at size 20 with a line height
    // of 24, three lines take 2 * 24 + 20 = 68. Centred on y = 100, top is then 134.
    const float  block  = lineH * static_cast<float>(lines.size() - 1) + (ascent - descent);
    float top = rect.yMax();
    if (style.AlignV == TextAlignV::Middle) top = rect.center().y + block * 0.5f;
    if (style.AlignV == TextAlignV::Bottom) top = rect.yMin() + block;

    for (std::size_t li = 0; li < lines.size(); ++li) {
        // Baseline and pen start are rounded to whole pixels to keep the text crisp. Each baseline
        // is computed from top, so rounding errors do not add up from line to line.
        const float baseline = std::round(top - ascent - lineH * static_cast<float>(li));
        const float w        = Measure(lines[li], style.Size, style.Bold);
        float       pen      = rect.xMin();
        if (style.AlignH == TextAlignH::Center) pen = rect.center().x - w * 0.5f;
        if (style.AlignH == TextAlignH::Right) pen = rect.xMax() - w;
        pen = std::round(pen);
        for (std::uint32_t cp : DecodeUtf8(lines[li])) {
            const Glyph* g = Find(face, cp);
            if (!g) continue;
            if (g->X1 > g->X0) {
                // Glyph boxes are y-down from the baseline; the screen is y-up.
                const float x0 = pen + g->X0 * scale, x1 = pen + g->X1 * scale;
                // With the baseline at 100 and a scale of 1, a box from -10 to 2 covers 98 to 110.
                // The lower corners take V1, as atlas rows run downwards.
                const float y0 = baseline - g->Y1 * scale, y1 = baseline - g->Y0 * scale;
                // Taken before the corners are added, so the six indices point at this quad
                // whatever the buffer already held.
                const auto  base = static_cast<std::uint32_t>(vertices.size());
                vertices.push_back({x0, y0, g->U0, g->V1, color.r, color.g, color.b, color.a});
                vertices.push_back({x1, y0, g->U1, g->V1, color.r, color.g, color.b, color.a});
                vertices.push_back({x1, y1, g->U1, g->V0, color.r, color.g, color.b, color.a});
                vertices.push_back({x0, y1, g->U0, g->V0, color.r, color.g, color.b, color.a});
                for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + k);
            }
            // Outside the box test, so spaces move the pen too.
            pen += g->Advance * scale;
        }
    }
}

} // namespace engine
