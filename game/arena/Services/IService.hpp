#pragma once

namespace Services {

// Marks a type as something the service container may hold.
class IService {
public:
    virtual ~IService() = default;
};

} // namespace Services
