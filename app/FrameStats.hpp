#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace app::stress {

// Durations of a stretch of frames, in milliseconds, with their mean and percentiles.
class FrameTimes {
    std::vector<double> _milliseconds;

public:
    void        Reserve(std::size_t frames) { _milliseconds.reserve(frames); }
    void        Add(double milliseconds) { _milliseconds.push_back(milliseconds); }
    void        Clear() { _milliseconds.clear(); }
    std::size_t count() const { return _milliseconds.size(); }

    double MeanMs() const;
    // Nearest rank: the smallest sample that at least `percent` % of the samples do not exceed. 0 when empty.
    double PercentileMs(double percent) const;
    double MaxMs() const;
};

// The process's peak resident memory (VmHWM) and the current one (VmRSS), in bytes; 0 where unknown.
std::size_t PeakResidentBytes();
std::size_t ResidentBytes();

// Calls of the global operator new since the process started. Counted only in executables that link
// AllocationCounting.cpp (the stress scene's and the benchmarks'); elsewhere it is not defined.
std::uint64_t AllocationCount();

} // namespace app::stress
