/*
 * Reduces recorded frame durations to mean, percentile and maximum, and reads the process's memory
 * use from the Linux status file. The statistics give 0 without samples, and the memory figures
 * give 0 when the file or field is absent.
 */
#include "app/FrameStats.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numeric>
#include <string>

namespace app::stress {

namespace {

// A "Name:   1234 kB" line of /proc/self/status.
std::size_t StatusKilobytes(const char* name) {
    std::ifstream status("/proc/self/status");
    std::string   line;
    const std::string prefix = std::string(name) + ":";
    // The number parser skips the padding and stops before "kB", so 1234 kB becomes 1263616 bytes.
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0) return static_cast<std::size_t>(std::stoull(line.substr(prefix.size()))) * 1024;
    return 0;
}

} // namespace

double FrameTimes::MeanMs() const {
    if (_milliseconds.empty()) return 0.0;
    return std::accumulate(_milliseconds.begin(), _milliseconds.end(), 0.0) / static_cast<double>(_milliseconds.size());
}

double FrameTimes::PercentileMs(double percent) const {
    if (_milliseconds.empty()) return 0.0;
    std::vector<double> sorted = _milliseconds;
    std::sort(sorted.begin(), sorted.end());
    // With 10 samples, 95 % gives 9.5, rounded up to rank 10, index 9; 0 % is raised to rank 1.
    const double rank  = std::ceil(std::clamp(percent, 0.0, 100.0) / 100.0 * static_cast<double>(sorted.size()));
    const auto   index = static_cast<std::size_t>(std::max(rank, 1.0)) - 1;
    return sorted[std::min(index, sorted.size() - 1)];
}

double FrameTimes::MaxMs() const {
    return _milliseconds.empty() ? 0.0 : *std::max_element(_milliseconds.begin(), _milliseconds.end());
}

std::size_t PeakResidentBytes() { return StatusKilobytes("VmHWM"); }
std::size_t ResidentBytes() { return StatusKilobytes("VmRSS"); }

} // namespace app::stress
