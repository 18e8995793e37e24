#pragma once
#include <stdexcept>

namespace engine {

// A data folder that cannot take saves: another process holds it, or its store cannot be written. A game
// must not start on such a folder, since nothing the player did would be kept.
class StoreUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace engine
