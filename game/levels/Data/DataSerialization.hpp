#pragma once
#include <string>

namespace LevelGame::Data {

// Where the player record is stored.
class DataSerialization {
public:
    virtual ~DataSerialization() = default;

    virtual void        Save(const std::string& json) = 0;
    virtual std::string Load() = 0; // empty when nothing is stored
    // Sets aside a stored text that could not be read, so that saving the defaults over it loses nothing.
    virtual void        KeepUnreadable(const std::string& text) = 0;
};

} // namespace LevelGame::Data
