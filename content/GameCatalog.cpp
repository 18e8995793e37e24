/*
 * Keeps the games in one map keyed by name, which Register fills and the lookups read; the map is
 * sorted, so names are listed in order.
 */
#include "content/GameCatalog.hpp"

#include <map>

namespace content {

namespace {
std::map<std::string, GameEntry>& Entries() {
    // Built on first use, so registering from another file's static initialiser works in whatever
    // order they run.
    static std::map<std::string, GameEntry> entries;
    return entries;
}
} // namespace

void GameCatalog::Register(GameEntry entry) {
    std::string name = entry.Name;
    // A name registered twice keeps the later entry.
    Entries()[name]  = std::move(entry);
}

const GameEntry* GameCatalog::Find(const std::string& name) {
    auto it = Entries().find(name);
    return it == Entries().end() ? nullptr : &it->second;
}

std::vector<std::string> GameCatalog::Names() {
    std::vector<std::string> names;
    for (const auto& [name, entry] : Entries()) names.push_back(name);
    return names;
}

} // namespace content
