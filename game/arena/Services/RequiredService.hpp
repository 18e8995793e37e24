#pragma once
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>

namespace Services {

// The service's type as written in the code ("Services::Money::IMoneyService"), for error messages.
template <class TService>
std::string ServiceName() {
    int                                            status = 0;
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(typeid(TService).name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(typeid(TService).name());
}

// A service its caller cannot do without. The container hands out null for a slot nobody filled;
// skipping it, or standing in a default, would hide a wiring fault, so the use fails instead, naming
// the service and who needed it.
template <class TService>
TService& Required(TService* service, std::string_view user) {
    if (!service)
        throw std::logic_error(std::string(user) + " needs the service " + ServiceName<TService>() +
                               ", which is not registered");
    return *service;
}

} // namespace Services
