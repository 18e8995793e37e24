#pragma once
#include "engine/storage/Json.hpp"

namespace Data {

// The bounds of a random draw.
struct Range {
    float From = 0.0f;
    float To   = 0.0f;
};
ENGINE_JSON_RECORD(Range, From, To)

} // namespace Data
