#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/arena/Data/PlayerProgress.hpp"

namespace Services::SaveLoad {

// What the stored text gave: a record with every usable member kept, or nothing at all.
struct StoredProgress {
    std::shared_ptr<Data::PlayerProgress> Progress;      // null when the text is no progress record
    std::vector<std::string>              RepairedMembers; // "MoneyCount -5 is negative", one per member set to its default
    std::string                           WhyUnreadable;   // set when Progress is null
};

// Reads the record member by member. A bad member (wrong type, out of range, a value that names no
// weapon) takes its default and the rest is kept; only a text that is not a JSON object, or that has none
// of the record's members, is unreadable. Anything the game itself writes reads back unchanged.
StoredProgress ReadStoredProgress(std::string_view text);

} // namespace Services::SaveLoad
