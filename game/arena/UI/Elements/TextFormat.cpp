/*
 * Writes a number into a format text by copying the literal parts and replacing each placeholder.
 * Fill does the scanning and asks a callback for the digits, so the float and int versions differ
 * only in that callback. A precision of -1 means that the placeholder named none.
 */
#include "game/arena/UI/Elements/TextFormat.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace UI::Elements {

namespace {

std::string Shortest(float value) {
    if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
    char buffer[64];
    // Without a precision, to_chars gives the fewest digits that read back as the same float, and
    // it ignores the locale.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return result.ec == std::errc() ? std::string(buffer, result.ptr) : std::string("?");
}

std::string Fixed(float value, int decimals) {
    if (!std::isfinite(value)) return Shortest(value);
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return result.ec == std::errc() ? std::string(buffer, result.ptr) : std::string("?");
}

// Replaces "{0}" and "{0:Fn}" in order; anything else is left as written.
template <class Write>
std::string Fill(const std::string& format, Write write) {
    std::string out;
    out.reserve(format.size() + 8);
    std::size_t at = 0;
    while (at < format.size()) {
        const std::size_t open = format.find("{0", at);
        // An opening without a closing brace ends the scan, and the append after the loop copies
        // the rest unchanged.
        if (open == std::string::npos) break;
        const std::size_t close = format.find('}', open);
        if (close == std::string::npos) break;
        // For "{0:F1}" the field is ":F1", which asks for one decimal; for "{0}" it is empty.
        const std::string field = format.substr(open + 2, close - open - 2);
        out.append(format, at, open - at);
        if (field.empty()) {
            out += write(-1);
        } else if (field.size() >= 2 && field[0] == ':' && (field[1] == 'F' || field[1] == 'f')) {
            // A bare ":F" means two decimals, so 12 becomes "12.00".
            int decimals = field.size() > 2 ? std::atoi(field.c_str() + 2) : 2;
            out += write(decimals < 0 ? 0 : decimals);
        } else {
            // An unknown field is copied with its braces.
            out.append(format, open, close - open + 1);
        }
        at = close + 1;
    }
    out.append(format, at, std::string::npos);
    return out;
}

} // namespace

std::string FormatText(const std::string& format, float value) {
    return Fill(format, [value](int decimals) { return decimals < 0 ? Shortest(value) : Fixed(value, decimals); });
}

std::string FormatText(const std::string& format, int value) {
    // For 12, "{0}" gives "12" and "{0:F1}" gives "12.0".
    return Fill(format, [value](int decimals) {
        return decimals < 0 ? std::to_string(value) : Fixed(static_cast<float>(value), decimals);
    });
}

} // namespace UI::Elements
