#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// Why a JSON text could not be read: invalid text, or a member of the wrong type. `Path` names the member
// from the outermost record down ("Weapons[2].Damage"); it is empty for faults of the text as a whole.
class JsonError : public std::runtime_error {
    std::string _path;
    std::string _reason;

public:
    JsonError(std::string path, std::string reason);

    const std::string& Path() const noexcept { return _path; }
    const std::string& Reason() const noexcept { return _reason; }

    // The same fault seen from the record that holds the member: `outer` is a member name or "[index]".
    JsonError Within(std::string_view outer) const;
};

} // namespace engine
