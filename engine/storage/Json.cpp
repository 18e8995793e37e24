#include "engine/storage/Json.hpp"

#include <charconv>

namespace engine {
namespace {

std::string Describe(const std::string& path, const std::string& reason) {
    if (path.empty()) return "JSON error: " + reason;
    return "JSON error at '" + path + "': " + reason;
}

// nlohmann's messages open with an id such as "[json.exception.parse_error.101] "; the rest is the reason.
std::string WithoutLibraryId(std::string_view message) {
    if (!message.starts_with("[json.exception.")) return std::string(message);
    std::size_t end = message.find("] ");
    return std::string(end == std::string_view::npos ? message : message.substr(end + 2));
}

} // namespace

JsonError::JsonError(std::string path, std::string reason)
    : std::runtime_error(Describe(path, reason)), _path(std::move(path)), _reason(std::move(reason)) {}

JsonError JsonError::Within(std::string_view outer) const {
    std::string path(outer);
    if (!_path.empty()) path += (_path.front() == '[' ? "" : ".") + _path;
    return JsonError(std::move(path), _reason);
}

namespace json_detail {

double ShortestFloat(float value) {
    if (!std::isfinite(value)) return value;
    char buffer[32];
    auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double shortest = 0;
    std::from_chars(buffer, written.ptr, shortest);
    // Reading the decimal as a double and then narrowing could, in principle, land on a neighbour.
    return static_cast<float>(shortest) == value ? shortest : static_cast<double>(value);
}

void ThrowTypeMismatch(std::string_view expected, std::string_view actual) {
    throw JsonError({}, "expected " + std::string(expected) + ", got " + std::string(actual));
}

void ThrowOutOfRange(std::string_view type) {
    throw JsonError({}, "number out of range for " + std::string(type));
}

void ThrowLibraryError(const std::exception& error) { throw JsonError({}, WithoutLibraryId(error.what())); }

nlohmann::ordered_json Parse(std::string_view text) {
    try {
        return nlohmann::ordered_json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& error) {
        throw JsonError({}, "invalid JSON text: " + WithoutLibraryId(error.what()));
    } catch (const nlohmann::json::exception& error) {
        // A number too large for a double, among others: still bad text, not a library failure.
        throw JsonError({}, "invalid JSON text: " + WithoutLibraryId(error.what()));
    }
}

} // namespace json_detail
} // namespace engine
