#pragma once
#include <cstdint>

namespace engine {

// Names one started routine; an empty handle names none.
struct RoutineHandle {
    std::uint64_t Id = 0;

    explicit operator bool() const { return Id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

} // namespace engine
