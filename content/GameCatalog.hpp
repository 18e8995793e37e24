#pragma once
#include <functional>
#include <string>
#include <vector>

namespace content {

// A game the executable can start: registers its scenes and prefabs, then loads its first scene.
struct GameEntry {
    std::string           Name;
    std::function<void()> Boot;
};

class GameCatalog {
public:
    static void                     Register(GameEntry entry);
    static const GameEntry*         Find(const std::string& name);
    static std::vector<std::string> Names();
};

} // namespace content
