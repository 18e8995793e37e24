/*
 * Converts colours between float channels, 8-bit channels and hex text. Parsing collects bytes and
 * widens them to floats through Color32. Formatting goes the other way, so ToHex shares the
 * clamping and rounding of the Color32 constructor.
 */
#include "engine/math/Color.hpp"

#include <stdexcept>

namespace engine {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::uint8_t ToByte(float channel) {
    // 0.5 scales to 127.5 and rounds to the even 128. NaN passes through the clamp and ends as 0
    // in RoundToInt.
    return static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(channel) * 255.0f, Rounding::HalfToEven));
}

}  // namespace

Color Color::FromHex(std::string_view text) {
    const auto fail = [&] {
        throw std::invalid_argument("Color::FromHex: expected \"#RRGGBB\" or \"#RRGGBBAA\", got \"" +
                                    std::string(text) + "\"");
    };
    if (text.empty() || text.front() != '#') fail();
    const std::string_view digits = text.substr(1);
    if (digits.size() != 6 && digits.size() != 8) fail();

    // Alpha starts at 255, so six digits leave the colour opaque.
    std::uint8_t bytes[4] = {0, 0, 0, 255};
    // The length check left an even count, so i + 1 stays in range. "#FF8000" fills 255, 128, 0.
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        const int high = HexDigit(digits[i]);
        const int low = HexDigit(digits[i + 1]);
        if (high < 0 || low < 0) fail();
        bytes[i / 2] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return Color32(bytes[0], bytes[1], bytes[2], bytes[3]);
}

std::string Color::ToHex() const {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const Color32 c(*this);
    std::string hex = "#";
    for (const std::uint8_t byte : {c.r, c.g, c.b, c.a}) {
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0xF];
    }
    return hex;
}

Color32::Color32(Color c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

}  // namespace engine
