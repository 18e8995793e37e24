// The level game's record holder exists in every process, so a start of either game stores it.
#include "engine/core/StartupHooks.hpp"
#include "game/levels/Data/EarlyObjectCreator.hpp"

namespace content::levels {

namespace {
const bool Registered = [] {
    engine::StartupHooks::Register("Player Profile", &LevelGame::Data::EarlyObjectCreator::CreatePlayerProfile);
    return true;
}();
} // namespace

} // namespace content::levels
