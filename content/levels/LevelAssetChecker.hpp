// What the level descriptions and the cluster list share when they are checked: every fault names the
// asset it was found in.
#pragma once
#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include "content/levels/LevelBuilder.hpp"
#include "content/levels/LevelDescription.hpp"
#include "engine/core/Resources.hpp"

namespace content::levels::detail {

class Checker {
    std::string _asset;

public:
    explicit Checker(std::string asset) : _asset(std::move(asset)) {}

    // Never returns, so LoadAsset can end its catch block with this call and still need no return
    // value there.
    [[noreturn]] void Fail(const std::string& fault) const {
        throw LevelConfigError("Level configuration error in asset \"" + _asset + "\": " + fault);
    }

    // The count is tested before the numbers. Once this passes, a caller may read elements 0 to 2
    // without a check of its own, as ToVector does; an empty list fails with "not 0".
    void Point(const std::vector<float>& value, const std::string& what) const {
        if (value.size() != 3) Fail(what + " must be three numbers [x, y, z], not " + std::to_string(value.size()));
        for (float v : value)
            if (!std::isfinite(v)) Fail(what + " is not a finite point");
    }

    void Template(const PlacedTemplate& placed, const std::string& what) const {
        if (!engine::Resources::HasPrefab(placed.Template))
            Fail(what + " names the template \"" + placed.Template + "\", which does not exist");
        Point(placed.Position, what + "'s position");
    }
};

template <class T>
T LoadAsset(const Checker& check, const std::string& path) {
    // A failed load leaves as a LevelConfigError that keeps only the message of the first error.
    // Something thrown that is not a std::exception passes through unchanged.
    try {
        return engine::Resources::Load<T>(path);
    } catch (const std::exception& error) {
        check.Fail(error.what());
    }
}

} // namespace content::levels::detail
