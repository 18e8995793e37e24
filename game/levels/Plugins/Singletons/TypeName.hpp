#pragma once
#include <string>
#include <string_view>

namespace Plugins::Singletons {

// The full, namespace-qualified name of T ("LevelGame::Managers::X"), read from the compiler's own
// signature of this function so that no run-time type library is needed.
template <class T>
std::string FullTypeName() {
    const std::string_view signature = __PRETTY_FUNCTION__;
    const std::string_view marker    = "T = ";
    const std::size_t      begin     = signature.find(marker);
    if (begin == std::string_view::npos) return "Singleton";
    const std::size_t start = begin + marker.size();
    const std::size_t end   = signature.find_first_of(";]", start);
    return std::string(signature.substr(start, end - start));
}

} // namespace Plugins::Singletons
