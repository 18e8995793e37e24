#pragma once
#include <string>
#include <string_view>

namespace StaticData {

// Checks the values of one loaded asset: the first that makes no game throws std::invalid_argument
// naming the asset and the member ("asset \"Tuning/Player\": Health must be above 0, not -5"), so the
// start stops with a message instead of a game where nothing spawns or nothing can die.
class AssetCheck {
    std::string _asset;

public:
    explicit AssetCheck(std::string asset) : _asset(std::move(asset)) {}

    void Positive(std::string_view member, double value) const;    // finite and above 0
    void NotNegative(std::string_view member, double value) const; // finite and 0 or more
    void Finite(std::string_view member, double value) const;
    void AtMost(std::string_view member, double value, double limit) const;
    void NotEmpty(std::string_view member, const std::string& value) const;
    [[noreturn]] void Fail(std::string_view member, std::string_view why) const;

    const std::string& Asset() const { return _asset; }
};

} // namespace StaticData
