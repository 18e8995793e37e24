/*
 * Paints the weapon pictures in code from rectangles, circles and polygons. RegisterWeaponPicture
 * takes a name and size from a weapon's config, PaintWeapon picks the drawing function for its
 * type, and the pixels go to the generated sprites under that name. The drawing functions work in
 * fixed design coordinates with y growing downward, which Board turns into canvas pixels. Shapes
 * are painted in call order, so a later one covers an earlier one where they overlap, and
 * reordering calls changes the picture.
 */
#include "content/levels/WeaponPictures.hpp"

#include <cmath>
#include <vector>

#include "engine/ui/GeneratedSprites.hpp"

namespace content::levels {

using engine::Color;
using engine::Vector2;
using LevelGame::Configs::Weapons::WeaponType;

namespace {

// Every picture is designed on a 512 x 256 board and scaled to the size asked for.
class Board {
    engine::PixelCanvas& _canvas;
    // Pixels per design unit on each axis: a 256 x 256 canvas gives 0.5 across and 1.0 down.
    float                _sx, _sy;

public:
    explicit Board(engine::PixelCanvas& canvas)
        : _canvas(canvas), _sx(static_cast<float>(canvas.width()) / 512.0f), _sy(static_cast<float>(canvas.height()) / 256.0f) {}

    void Rect(float x, float y, float w, float h, Color c, float radius = 0.0f) {
        _canvas.FillRoundedRect(x * _sx, y * _sy, w * _sx, h * _sy, radius * std::min(_sx, _sy), c);
    }
    // The centre follows both axes but the radius takes the smaller scale, so circles stay round
    // on a canvas that isn't 2:1. At 256 x 256 a radius of 40 becomes 20 pixels.
    void Circle(float x, float y, float r, Color c) { _canvas.FillCircle({x * _sx, y * _sy}, r * std::min(_sx, _sy), c); }
    void Ring(float x, float y, float outer, float inner, Color c) {
        const float s = std::min(_sx, _sy);
        _canvas.FillRing({x * _sx, y * _sy}, outer * s, inner * s, c);
    }
    // The points are taken by value because they are scaled in place before filling.
    void Poly(std::vector<Vector2> points, Color c) {
        for (Vector2& p : points) p = Vector2(p.x * _sx, p.y * _sy);
        _canvas.FillPolygon(points, c);
    }
    // A body with a lighter band along its top edge, as if lit from above.
    void Body(float x, float y, float w, float h, Color c, float radius = 8.0f) {
        Rect(x, y, w, h, c, radius);
        // The band is inset by half the corner radius at each end to keep clear of the rounding.
        // For the pistol's 330 x 70 body with radius 12 it starts at x 106, 8.4 below the top, and
        // measures 318 x 12.6.
        Rect(x + radius * 0.5f, y + h * 0.12f, w - radius, h * 0.18f, Lighter(c), h * 0.09f);
    }
    // Moves each channel 45% of the way to white, so values within 0..1 stay there: 0.55 becomes
    // about 0.75. Alpha is kept.
    static Color Lighter(Color c) { return Color(c.r + (1 - c.r) * 0.45f, c.g + (1 - c.g) * 0.45f, c.b + (1 - c.b) * 0.45f, c.a); }
    static Color Darker(Color c) { return Color(c.r * 0.6f, c.g * 0.6f, c.b * 0.6f, c.a); }
    // The line is 5 design units thick, scaled like the radii so that small pictures get a thinner
    // one.
    void Outline() { _canvas.Outline(Color(0.09f, 0.08f, 0.12f, 1.0f), 5.0f * std::min(_sx, _sy)); }
};

const Color Steel(0.55f, 0.58f, 0.64f), Gunmetal(0.27f, 0.29f, 0.34f), Black(0.14f, 0.14f, 0.17f);
const Color Wood(0.56f, 0.33f, 0.16f), Gold(1.0f, 0.78f, 0.2f);

// The anchor is the grip's top left corner; the shape leans back to x - 10 and reaches 92 units
// down. Callers place y so that the top meets the gun's body.
void Grip(Board& b, float x, float y, Color c) { b.Poly({{x, y}, {x + 56, y}, {x + 40, y + 92}, {x - 10, y + 88}}, c); }

void Pistol(Board& b) {
    b.Poly({{140, 128}, {226, 128}, {204, 238}, {124, 232}}, Black);
    // Two bars make the trigger guard. The body drawn next reaches down to y 140 and hides the
    // upper end of the upright one.
    b.Rect(206, 152, 66, 12, Black, 6);
    b.Rect(260, 128, 12, 36, Black, 6);
    b.Body(100, 70, 330, 70, Steel, 12);
    b.Rect(420, 86, 34, 38, Gunmetal, 6);
    for (int i = 0; i < 5; ++i) b.Rect(128.0f + 18.0f * static_cast<float>(i), 80, 8, 50, Gunmetal, 4);
}

void ColorGun(Board& b) {
    const Color pink(1.0f, 0.35f, 0.7f), cyan(0.2f, 0.85f, 1.0f), yellow(1.0f, 0.9f, 0.25f);
    Grip(b, 150, 128, cyan);
    b.Body(110, 84, 260, 64, pink, 30);
    b.Rect(360, 100, 70, 30, yellow, 12);
    b.Rect(420, 94, 26, 42, cyan, 10);
    b.Circle(230, 62, 40, cyan);
    b.Circle(218, 50, 12, Board::Lighter(cyan));
    b.Rect(100, 96, 30, 40, yellow, 10);
}

void FourGun(Board& b) {
    const Color orange(0.95f, 0.45f, 0.12f);
    Grip(b, 170, 140, Black);
    // The barrels lie 19 apart and are 14 high, leaving gaps of 5. They start at x 250 so that the
    // body, drawn afterwards and ending at x 270, covers their rear ends.
    for (int i = 0; i < 4; ++i) b.Rect(250, 70.0f + 19.0f * static_cast<float>(i), 200, 14, Gunmetal, 6);
    b.Body(120, 64, 150, 90, orange, 14);
    b.Rect(440, 64, 16, 90, Black, 5);
    b.Poly({{40, 96}, {128, 80}, {128, 138}, {50, 150}}, Wood);
}

void Sniper(Board& b) {
    const Color olive(0.36f, 0.44f, 0.22f);
    b.Poly({{20, 100}, {150, 104}, {150, 140}, {30, 170}}, olive);
    Grip(b, 176, 130, Black);
    b.Body(140, 100, 180, 40, olive, 8);
    b.Rect(310, 110, 190, 14, Gunmetal, 5);
    b.Rect(490, 106, 16, 22, Black, 4);
    b.Rect(190, 62, 120, 26, Black, 12);
    b.Circle(190, 75, 16, Gunmetal);
    b.Circle(312, 75, 18, Gunmetal);
    // The blue lens goes over the scope's front ring, leaving a dark rim around it.
    b.Circle(314, 75, 9, Color(0.3f, 0.75f, 1.0f));
    b.Rect(236, 86, 10, 16, Black);
    b.Poly({{340, 124}, {352, 124}, {372, 176}, {360, 176}}, Black);
}

void Gungrenad(Board& b) {
    const Color khaki(0.5f, 0.52f, 0.3f);
    Grip(b, 200, 140, Black);
    b.Poly({{60, 110}, {170, 100}, {170, 146}, {70, 160}}, khaki);
    b.Body(160, 92, 110, 58, Gunmetal, 12);
    b.Circle(214, 150, 34, khaki);
    for (int i = 0; i < 6; ++i) {
        // 1.047 is about a third of pi, so the six holes sit 60 degrees apart. At 20 from the
        // centre with radius 7 they reach 27, inside the drum's 34.
        const float a = static_cast<float>(i) * 1.047f;
        b.Circle(214 + 20 * std::cos(a), 150 + 20 * std::sin(a), 7, Board::Darker(khaki));
    }
    b.Body(262, 80, 190, 66, khaki, 16);
    b.Rect(440, 74, 26, 78, Gunmetal, 8);
}

void Futurist(Board& b) {
    const Color white(0.92f, 0.95f, 0.98f), glow(0.2f, 1.0f, 0.9f);
    b.Poly({{170, 136}, {226, 136}, {206, 220}, {150, 214}}, Gunmetal);
    b.Poly({{80, 90}, {330, 70}, {470, 104}, {330, 146}, {100, 148}}, white);
    b.Poly({{120, 110}, {330, 98}, {440, 108}, {330, 122}, {120, 128}}, glow);
    b.Poly({{330, 70}, {400, 40}, {420, 52}, {370, 84}}, Gunmetal);
    // Mirrors the upper fin roughly about the hull's middle line.
    b.Poly({{330, 146}, {400, 172}, {420, 160}, {370, 130}}, Gunmetal);
    b.Circle(470, 104, 12, glow);
}

void AA12(Board& b) {
    const Color navy(0.16f, 0.2f, 0.3f);
    b.Poly({{30, 96}, {140, 92}, {140, 140}, {40, 156}}, Black);
    Grip(b, 170, 138, Black);
    b.Body(130, 84, 230, 60, navy, 10);
    b.Rect(350, 98, 140, 22, Gunmetal, 6);
    b.Rect(350, 122, 110, 14, Gunmetal, 6);
    // The drum is three discs from largest to smallest; in another order the big one would hide
    // the rest.
    b.Circle(270, 170, 46, Black);
    b.Circle(270, 170, 30, navy);
    b.Circle(270, 170, 8, Steel);
    b.Rect(200, 70, 120, 14, Gunmetal, 5);
}

void MiniGun(Board& b) {
    const Color yellow(1.0f, 0.8f, 0.15f);
    b.Body(60, 80, 160, 96, Gunmetal, 18);
    b.Rect(90, 50, 100, 18, Black, 8);
    b.Rect(110, 40, 12, 40, Black, 5);
    b.Rect(160, 40, 12, 40, Black, 5);
    // Even rows take the lighter steel, which sets neighbouring barrels apart. The five rows span
    // y 88 to 164, within the yellow clamps drawn over them from 80 to 176.
    for (int i = 0; i < 5; ++i) b.Rect(210, 88.0f + 16.0f * static_cast<float>(i), 270, 12, i % 2 ? Steel : Board::Lighter(Steel), 6);
    b.Rect(250, 80, 22, 96, yellow, 6);
    b.Rect(420, 80, 22, 96, yellow, 6);
    b.Rect(470, 84, 16, 88, Black, 6);
    b.Rect(40, 110, 30, 40, yellow, 8);
}

void HandGrenade(Board& b) {
    const Color green(0.3f, 0.5f, 0.22f);
    b.Rect(190, 28, 84, 36, Gunmetal, 8);
    b.Poly({{274, 34}, {330, 48}, {340, 158}, {322, 164}, {306, 64}, {274, 56}}, Steel);
    b.Ring(176, 40, 26, 16, Gold);
    // Painted after the cap and lever, so the shell overlaps the lever's inner edge and its arm
    // seems to hug the side.
    b.Rect(140, 58, 184, 170, green, 80);
    // Starts at 1 to leave the shell's top edge free: the grooves fall at y 100, 142 and 184.
    for (int i = 1; i < 4; ++i) b.Rect(146, 58.0f + 42.0f * static_cast<float>(i), 172, 7, Board::Darker(green), 3);
    b.Rect(230, 62, 7, 160, Board::Darker(green), 3);
    b.Circle(196, 104, 18, Board::Lighter(green));
}

void HandMiniGun(Board& b) {
    const Color red(0.85f, 0.18f, 0.16f);
    Grip(b, 140, 140, Black);
    b.Body(100, 88, 150, 70, red, 16);
    // Just the middle barrel is lighter, as if it stood nearer than the two beside it.
    for (int i = 0; i < 3; ++i) b.Rect(240, 96.0f + 18.0f * static_cast<float>(i), 200, 13, i == 1 ? Board::Lighter(Steel) : Steel, 6);
    b.Rect(300, 88, 18, 70, Gunmetal, 6);
    b.Rect(430, 90, 16, 66, Black, 6);
    b.Rect(130, 62, 80, 18, Black, 8);
    b.Circle(176, 122, 12, Gold);
}

} // namespace

engine::PixelCanvas PaintWeapon(WeaponType type, int width, int height) {
    engine::PixelCanvas canvas(width, height);
    Board               board(canvas);
    switch (type) {
        case WeaponType::Pistol: Pistol(board); break;
        case WeaponType::ColorGun: ColorGun(board); break;
        case WeaponType::FourGun: FourGun(board); break;
        case WeaponType::Sniper: Sniper(board); break;
        case WeaponType::Gungrenad: Gungrenad(board); break;
        case WeaponType::Futurist: Futurist(board); break;
        case WeaponType::AA_12: AA12(board); break;
        case WeaponType::MiniGun: MiniGun(board); break;
        case WeaponType::HandGrenade: HandGrenade(board); break;
        case WeaponType::HandMiniGun: HandMiniGun(board); break;
    }
    // Comes after the switch because the outline has to be made from the finished shapes.
    board.Outline();
    return canvas;
}

void RegisterWeaponPicture(const LevelGame::Configs::Weapons::WeaponDataConfig& config) {
    const auto& image = config.weaponImage;
    // The configured size is cut to whole pixels, so 128.9 gives 128.
    engine::GeneratedSprites::Register(
        image.Name, PaintWeapon(config.WeaponType, static_cast<int>(image.Size.x), static_cast<int>(image.Size.y)).ToPixels());
}

} // namespace content::levels
