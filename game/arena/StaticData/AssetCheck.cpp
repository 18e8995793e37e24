/*
 * Each check returns silently on a good value and otherwise builds its reason and passes it to
 * Fail, which throws. A run of checks therefore reports only the first bad member.
 */
#include "game/arena/StaticData/AssetCheck.hpp"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace StaticData {

namespace {

// Gives the shortest text that reads back as the same double, so -5.0 prints as "-5". Such text
// never exceeds 24 characters, so the buffer suffices.
std::string Number(double value) {
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, written.ptr);
}

} // namespace

void AssetCheck::Positive(std::string_view member, double value) const {
    // The finite test is needed because infinity is above 0 too.
    if (!(std::isfinite(value) && value > 0.0)) Fail(member, "must be above 0, not " + Number(value));
}

void AssetCheck::NotNegative(std::string_view member, double value) const {
    if (!(std::isfinite(value) && value >= 0.0)) Fail(member, "cannot be negative, not " + Number(value));
}

void AssetCheck::Finite(std::string_view member, double value) const {
    if (!std::isfinite(value)) Fail(member, "must be a finite number, not " + Number(value));
}

void AssetCheck::AtMost(std::string_view member, double value, double limit) const {
    // Written as a negated comparison so that NaN, which compares false with everything, fails as
    // well. No lower bound is tested.
    if (!(value <= limit)) Fail(member, "must be at most " + Number(limit) + ", not " + Number(value));
}

void AssetCheck::NotEmpty(std::string_view member, const std::string& value) const {
    if (value.empty()) Fail(member, "must not be empty");
}

void AssetCheck::Fail(std::string_view member, std::string_view why) const {
    throw std::invalid_argument("asset \"" + _asset + "\": " + std::string(member) + " " + std::string(why));
}

} // namespace StaticData
