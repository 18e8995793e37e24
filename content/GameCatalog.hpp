#pragma once
#include <functional>
#include <string>
#include <vector>

namespace content {

// A game the executable can start: registers its scenes and prefabs, then loads its first scene.
// CheckAssets, when set, runs first and throws naming the first broken asset, so a player never gets a
// game that cannot be played; scenes that replace content on purpose (the stress scene) leave it out.
struct GameEntry {
    std::string           Name;
    std::function<void()> Boot;
    std::function<void()> CheckAssets;
};

class GameCatalog {
public:
    static void                     Register(GameEntry entry);
    static const GameEntry*         Find(const std::string& name);
    static std::vector<std::string> Names();
};

} // namespace content
